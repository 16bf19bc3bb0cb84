#include "render/DirectTriangles.h"

namespace eng::detail {

DirectTriangles::DirectTriangles(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
                                 const PixelBox& clip, BlendMode blend)
    : m_renderer(renderer), m_surface(target), m_texture(texture), m_clip(clip), m_blend(blend) {}

// Most draws hold no rotated picture: what direct drawing needs is looked
// at only when one comes.
bool DirectTriangles::usable() {
  if (m_checked) return m_usable;
  m_checked = true;
  SDL_Surface* const target = m_surface;  // null: not software, or direct drawing off
  if (!target || !m_texture || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4) return false;
  const Uint32 format = target->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  Uint32 textureFormat = 0;
  int access = 0;
  if (SDL_QueryTexture(m_texture, &textureFormat, &access, &m_source.width, &m_source.height) != 0) return false;
  if (textureFormat != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (SDL_GetTextureColorMod(m_texture, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(m_texture, &a) != 0) return false;
  if ((r & g & b & a) != 255) return false;  // the vertex colour is the only modulation reproduced
  m_target = {static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h,
              format == SDL_PIXELFORMAT_RGB888};
  m_usable = m_target.pixels != nullptr;
  return m_usable;
}

DirectTriangles::~DirectTriangles() { yield(); }

bool DirectTriangles::accepts(const SDL_Vertex* v, const int* six) {
  if (!usable()) return false;
  for (int t = 0; t < 6; t += 3)
    if (!rasterisable(v[six[t]], v[six[t + 1]], v[six[t + 2]], m_source.width, m_source.height)) return false;
  return true;
}

bool DirectTriangles::lock() {
  if (m_locked) return true;
  if (m_sdlMayHaveQueued) SDL_RenderFlush(m_renderer);  // what SDL holds lies under this
  m_sdlMayHaveQueued = false;
  void* pixels = nullptr;
  int pitch = 0;
  // A software streaming texture hands out its own pixels: read here, never written.
  if (SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0) return false;
  m_source.pixels = static_cast<const uint32_t*>(pixels);
  m_source.pitch = pitch / 4;
  m_locked = true;
  return true;
}

bool DirectTriangles::draw(const SDL_Vertex* v, const int* six) {
  if (!lock()) {
    m_usable = false;
    return false;
  }
  for (int t = 0; t < 6; t += 3)
    rasteriseTriangle(m_target, m_clip, m_source, v[six[t]], v[six[t + 1]], v[six[t + 2]], m_blend);
  return true;
}

void DirectTriangles::yield() {
  if (m_locked) SDL_UnlockTexture(m_texture);
  m_locked = false;
  m_sdlMayHaveQueued = true;
}

}  // namespace eng::detail
