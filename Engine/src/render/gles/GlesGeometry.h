#pragma once
// The vertices the OpenGL ES renderer hands on for a draw, made from the
// draw's triangles in target pixels. Each quad or triangle carries the
// texel centres of its part of the picture, so filtering never reaches a
// neighbour's pixels in a sheet of pictures, and says how it samples. The
// rules are the software renderer's (UprightQuad.h):
//  - an upright quad at the size of its part, mirrored or turned by
//    quarters or not, is a rectangle on whole pixels (edges cut down as
//    triangle corners are) showing each texel on one pixel, the nearest
//    texel centre;
//  - stretched, one SDL would copy (the right way round, wound from the
//    top-left or bottom-right) is filtered linearly, as SDL stretches it;
//  - a fill, alpha blended, is a rectangle where SDL fills one (findSdlFill);
//  - anything else (rotated, other stretched quads, a mesh, additive
//    fills, which the software renderer hands SDL a triangle at a time) is
//    rasterised as SDL's triangles are: corners on whole pixels, the texel
//    below the interpolated point.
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

// Which of the rules above a draw's quads follow.
enum class QuadRule { Picture, Fill, Triangles };

class GlesGeometry {
 public:
  // At most this many vertices in one batch (16-bit indices).
  static constexpr size_t kMaxVertices = 65535;

  // Adds the triangles of `count` indices (6: a pair, 3: one) into the
  // batch; `texels` is the picture's size, {1, 1} for a solid fill (drawn
  // with a white texel). False when the batch has no room left for them.
  bool add(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh, QuadRule rule);
  // A rectangle of target pixels `to` showing the texels `from` of a
  // picture texelsWide x texelsHigh, turned by `turn` (QuadTurn bits), each
  // pixel the nearest texel or filtered. False when the batch has no room.
  bool addRectangle(const SDL_Rect& to, const SDL_Rect& from, uint8_t turn, SDL_Color color, bool nearest,
                    int texelsWide, int texelsHigh);

  void clear();
  bool empty() const { return m_indices.empty(); }
  const std::vector<GlVertex>& vertices() const { return m_vertices; }
  const std::vector<uint16_t>& indices() const { return m_indices; }

 private:
  // False when the quad is drawn as triangles.
  bool addUpright(const SDL_Vertex* v, const int* six, int texelsWide, int texelsHigh);
  void addTriangles(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh);
  void addTriangle(const SDL_Vertex* v, const int* three, int texelsWide, int texelsHigh);

  std::vector<GlVertex> m_vertices;
  std::vector<uint16_t> m_indices;
};

}  // namespace eng::gles
