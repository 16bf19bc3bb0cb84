#include "eng/render/Renderer.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

namespace eng {

PixelBox PixelBox::intersect(const PixelBox& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

int Renderer::triangleCount(int vertexCount, const int* indices, int indexCount) {
  if (!indices) {
    if (vertexCount < 0 || vertexCount % 3 != 0) {
      ENG_LOGW("Renderer::drawTriangles, %d vertices do not make whole triangles", vertexCount);
      return -1;
    }
    return vertexCount / 3;
  }
  if (indexCount < 0 || indexCount % 3 != 0) {
    ENG_LOGW("Renderer::drawTriangles, %d indices do not make whole triangles", indexCount);
    return -1;
  }
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) {
      ENG_LOGW("Renderer::drawTriangles, index %d out of range (%d vertices)", indices[i], vertexCount);
      return -1;
    }
  }
  return indexCount / 3;
}

void Renderer::drawQuad(Texture* texture, const Rect& texRect, const AffineTransform& transform, Size size,
                        Color4B color, BlendMode blend) {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  if (texture) {
    float tw = static_cast<float>(texture->pixelWidth());
    float th = static_cast<float>(texture->pixelHeight());
    if (tw <= 0 || th <= 0) return;  // empty text: nothing to show
    u0 = texRect.minX() / tw;
    u1 = texRect.maxX() / tw;
    v0 = texRect.minY() / th;  // picture rows count down from its top
    v1 = texRect.maxY() / th;
  }
  // Local corners from the top-left, clockwise on screen, as two triangles
  // sharing a diagonal: the software backend copies such a quad, upright,
  // as a rectangle instead of rasterising two triangles (several times
  // faster). The picture's top row (v0) goes to the quad's top edge.
  const Vertex quad[4] = {
      {transform.apply({0, size.height}), color, u0, v0},
      {transform.apply({size.width, size.height}), color, u1, v0},
      {transform.apply({size.width, 0}), color, u1, v1},
      {transform.apply({0, 0}), color, u0, v1},
  };
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, quad, 4, kIndices, 6, blend);
}

void Renderer::drawRect(const AffineTransform& transform, Size size, Color4B color) {
  drawQuad(nullptr, Rect(), transform, size, color, BlendMode::Alpha);
}

}  // namespace eng
