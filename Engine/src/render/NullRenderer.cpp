/*
 * Draws nothing and instead records what it was asked to draw: counts, and for each accepted call
 * its texture, bounds, colour, blend mode and clip. beginFrame() empties the records, so a frame's
 * results stay readable after endFrame() until the next one begins. Clips form a stack that must
 * be balanced within the frame.
 */
#include "eng/render/NullRenderer.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

namespace eng {
namespace {

// An empty result has zero size.
Rect intersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  // Rectangles that only touch count as empty: 0..10 and 10..20 meet at 10 with no width. Clips
  // nested inside an empty one stay empty.
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

void NullRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  m_windowSize = windowSize;
  m_clearColor = clearColor;
  m_drawCalls = 0;
  m_triangles = 0;
  m_draws.clear();
  m_clips.clear();
}

void NullRenderer::endFrame() {
  ENG_ASSERT(m_clips.empty(), "a pushClip has no popClip in this frame: pop every clip before endFrame()");
  // Leftover clips are dropped so they cannot cut the next frame's draws.
  m_clips.clear();
  ++m_framesFinished;
}

void NullRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendMode blend) {
  int triangles = triangleCount(vertexCount, indices, indexCount);
  if (triangles <= 0 || !vertices) return;
  ++m_drawCalls;
  m_triangles += triangles;
  DrawRecord r;
  r.textureUid = texture ? texture->uid() : 0;
  r.triangles = triangles;
  r.blend = blend;
  // The bounds span the whole vertex array, including vertices that no index uses, and are not cut
  // to the clip.
  float x0 = vertices[0].pos.x, x1 = x0, y0 = vertices[0].pos.y, y1 = y0;
  for (int i = 1; i < vertexCount; ++i) {
    x0 = std::min(x0, vertices[i].pos.x);
    x1 = std::max(x1, vertices[i].pos.x);
    y0 = std::min(y0, vertices[i].pos.y);
    y1 = std::max(y1, vertices[i].pos.y);
  }
  r.bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  // Only the first vertex's colour is kept, so a gradient is not visible in the record.
  r.color = vertices[0].color;
  r.clipped = !m_clips.empty();
  if (r.clipped) r.clip = m_clips.back();
  m_draws.push_back(r);
}

void NullRenderer::pushClip(const Rect& windowRect) {
  // Each entry is already cut to its parent, so the top alone is the clip in force and a pop
  // brings the parent back. Pushing 5..20 inside 0..10 stores 5..10.
  m_clips.push_back(m_clips.empty() ? windowRect : intersectRects(m_clips.back(), windowRect));
}

void NullRenderer::popClip() {
  ENG_ASSERT(!m_clips.empty(), "popClip without a pushClip: pop only the clips you pushed");
  // Tested again apart from the assert, because pop_back() on an empty vector is undefined.
  if (!m_clips.empty()) m_clips.pop_back();
}

}  // namespace eng
