#pragma once
// The vertices the OpenGL ES renderer hands on for a draw, made from the
// draw's triangles in target pixels. Each quad or triangle carries the
// texel centres of its part of the picture, so filtering never reaches a
// neighbour's pixels in a sheet of pictures, and says how it samples:
//  - an upright picture is placed on whole pixels as the software renderer
//    places it (corners cut to whole pixels); drawn at the size of its part
//    it shows each texel on one pixel, the nearest texel centre, and at
//    another size it is filtered linearly, as SDL stretches it;
//  - anything else (rotated, mirrored, a mesh, a fill) is rasterised as
//    SDL's triangles are: corners on whole pixels, the texel below the
//    interpolated point.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng::gles {

struct GlVertex {
  float x = 0, y = 0;  // target pixels, origin at the top-left, y down
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
  float uMin = 0, vMin = 0, uMax = 0, vMax = 0;  // the part's outermost texel centres
  float nearest = 1;                             // 1: the nearest texel, 0: filtered
};

class GlesGeometry {
 public:
  // At most this many vertices in one batch (16-bit indices).
  static constexpr size_t kMaxVertices = 65535;

  // Adds the triangles of `count` indices (6: a pair, 3: one) into the
  // batch; `texels` is the picture's size, {1, 1} for a solid fill (drawn
  // with a white texel). False when the batch has no room left for them.
  bool add(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh);

  void clear();
  bool empty() const { return m_indices.empty(); }
  const std::vector<GlVertex>& vertices() const { return m_vertices; }
  const std::vector<uint16_t>& indices() const { return m_indices; }

 private:
  void addUpright(const SDL_Vertex* v, const int* six, int texelsWide, int texelsHigh, bool& drawn);
  void addTriangles(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh);
  void addTriangle(const SDL_Vertex* v, const int* three, int texelsWide, int texelsHigh);

  std::vector<GlVertex> m_vertices;
  std::vector<uint16_t> m_indices;
};

}  // namespace eng::gles
