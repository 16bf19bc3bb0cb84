#pragma once
// A list of textured quads in a node's local space, drawn with one
// drawTriangles call. The window-space copy is rebuilt only when the quads,
// the node's transform or its colour change, so a still node costs a compare.
#include <array>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"

namespace eng::detail {

// Texture coordinates of a quad's corners, counter-clockwise from its
// bottom-left: bottom-left, bottom-right, top-right, top-left.
using QuadUV = std::array<Vec2, 4>;

// Corners of `texRect` (picture pixels, origin top-left) in `texture`. The
// flips follow the tile-map convention: the diagonal flip (x/y swap) comes
// first, then the horizontal and the vertical one.
QuadUV quadUV(const Texture& texture, const Rect& texRect, bool flipH = false, bool flipV = false,
              bool flipDiagonal = false);

class QuadBatch {
 public:
  explicit QuadBatch(Texture* texture = nullptr) : m_texture(texture) {}

  Texture* texture() const { return m_texture.get(); }
  void clear();
  // `box` is in local space (y up); its top edge gets the picture's top row.
  void addQuad(const Rect& box, const QuadUV& uv);
  // Corners in local space, in the order of `uv`: bottom-left,
  // bottom-right, top-right, top-left of the picture as it stands.
  void addQuad(const std::array<Vec2, 4>& corners, const QuadUV& uv);
  size_t quadCount() const { return m_local.size() / 4; }

  void draw(Renderer& r, const AffineTransform& toWorld, Color4B color, BlendMode blend = BlendMode::Alpha);

 private:
  RefPtr<Texture> m_texture;
  std::vector<Vertex> m_local;
  std::vector<Vertex> m_world;
  std::vector<int> m_indices;
  bool m_worldValid = false;
  AffineTransform m_worldTransform;
  Color4B m_worldColor;
};

}  // namespace eng::detail
