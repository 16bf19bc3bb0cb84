#pragma once
// The rotated pictures of one draw on a software target, rasterised
// straight into the target's pixels (with SDL's pixels, see
// TriangleRaster.h) in order with what SDL has been handed: SDL's queue is
// drawn first, and SDL gets the picture back before it draws again.
#include <SDL.h>

#include "eng/render/Renderer.h"
#include "render/TriangleRaster.h"

namespace eng::detail {

class DirectTriangles {
 public:
  // `target` null (not a software target, or direct drawing off) takes nothing.
  DirectTriangles(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const PixelBox& clip,
                  BlendMode blend);
  ~DirectTriangles();
  DirectTriangles(const DirectTriangles&) = delete;
  DirectTriangles& operator=(const DirectTriangles&) = delete;

  // Whether the two triangles `six` indexes are drawn here as SDL would.
  bool accepts(const SDL_Vertex* v, const int* six);
  // False when the picture's pixels cannot be read: nothing is drawn, and
  // this draw hands everything to SDL from then on.
  bool draw(const SDL_Vertex* v, const int* six);
  // Call before handing SDL anything more.
  void yield();

 private:
  bool usable();
  bool lock();

  SDL_Renderer* m_renderer;
  SDL_Surface* m_surface;
  SDL_Texture* m_texture;
  RasterTarget m_target;
  RasterSource m_source;
  PixelBox m_clip;
  BlendMode m_blend;
  bool m_checked = false;
  bool m_usable = false;
  bool m_locked = false;
  bool m_sdlMayHaveQueued = true;
};

}  // namespace eng::detail
