/*
 * Records a frame's draws and clips instead of drawing them, and passes the frame to the target
 * renderer only if it differs from the previous one or a redraw is forced. beginFrame empties the
 * recording, the draw and clip calls append to it in order, and endFrame compares, replays if
 * needed and swaps the two frames. The target therefore sees nothing until endFrame.
 */
#include "eng/render/ChangeSkippingRenderer.h"

#include <cstring>

#include "eng/render/Texture.h"

namespace eng {
namespace {
bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.pos == b.pos && a.color == b.color && a.u == b.u && a.v == b.v;
}
}  // namespace

bool ChangeSkippingRenderer::Command::operator==(const Command& o) const {
  // The texture pointer is left out on purpose: it is nulled in the kept frame, so only the uid
  // can identify the picture.
  return op == o.op && blend == o.blend && textureUid == o.textureUid && firstVertex == o.firstVertex &&
         vertexCount == o.vertexCount && firstIndex == o.firstIndex && indexCount == o.indexCount && clip == o.clip;
}

void ChangeSkippingRenderer::Frame::clearAll() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

bool ChangeSkippingRenderer::Frame::operator==(const Frame& o) const {
  // The cheap tests come first, and equal vertex counts make the index in the loop below valid for
  // both frames.
  if (size != o.size || !(clear == o.clear) || commands != o.commands || indices != o.indices ||
      vertices.size() != o.vertices.size())
    return false;
  for (size_t i = 0; i < vertices.size(); ++i)
    if (!sameVertex(vertices[i], o.vertices[i])) return false;
  return true;
}

void ChangeSkippingRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  m_drawCalls = 0;
  m_current.clearAll();
  m_current.size = windowSize;
  m_current.clear = clearColor;
}

void ChangeSkippingRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                           const int* indices, int indexCount, BlendMode blend) {
  if (triangleCount(vertexCount, indices, indexCount) <= 0) return;
  // Counts the draws submitted, whether or not the frame is later skipped.
  ++m_drawCalls;
  Command c;
  c.op = Op::Draw;
  c.blend = blend;
  c.texture = texture;
  c.textureUid = texture ? texture->uid() : 0;
  // Offsets, not pointers, because the vector may reallocate as it grows. After a draw of 4
  // vertices the next one starts at 4, while its indices still count from 0 within its own
  // vertices.
  c.firstVertex = static_cast<int>(m_current.vertices.size());
  c.vertexCount = vertexCount;
  m_current.vertices.insert(m_current.vertices.end(), vertices, vertices + vertexCount);
  if (indices) {
    c.firstIndex = static_cast<int>(m_current.indices.size());
    c.indexCount = indexCount;
    m_current.indices.insert(m_current.indices.end(), indices, indices + indexCount);
  }
  m_current.commands.push_back(c);
}

void ChangeSkippingRenderer::pushClip(const Rect& windowRect) {
  Command c;
  c.op = Op::PushClip;
  c.clip = windowRect;
  m_current.commands.push_back(c);
}

void ChangeSkippingRenderer::popClip() {
  Command c;
  c.op = Op::PopClip;
  m_current.commands.push_back(c);
}

void ChangeSkippingRenderer::replay(const Frame& f) {
  m_target.beginFrame(f.size, f.clear);
  for (const Command& c : f.commands) {
    switch (c.op) {
      case Op::Draw:
        // An index count of 0 marks a draw recorded without indices, which must reach the target
        // as a null pointer again.
        m_target.drawTriangles(c.texture, f.vertices.data() + c.firstVertex, c.vertexCount,
                               c.indexCount ? f.indices.data() + c.firstIndex : nullptr, c.indexCount, c.blend);
        break;
      case Op::PushClip: m_target.pushClip(c.clip); break;
      case Op::PopClip: m_target.popClip(); break;
    }
  }
  m_target.endFrame();
}

void ChangeSkippingRenderer::endFrame() {
  m_skipped = !m_force && m_current == m_previous;
  if (!m_skipped) {
    // Must happen before the texture pointers are nulled below, while they are still valid.
    replay(m_current);
    ++m_handedOn;
  }
  // A forced redraw lasts for one frame only.
  m_force = false;
  // Keep this frame for the next comparison; the old storage is reused.
  std::swap(m_current, m_previous);
  for (Command& c : m_previous.commands) c.texture = nullptr;  // not valid past this frame
}

}  // namespace eng
