/*
 * Keeps one GL texture per engine texture, under its uid. get returns the copy, uploading it on
 * the first call and stamping it with the frame on each, and evict, run on the same frame counter,
 * deletes those whose texture is gone or whose stamp is too old. A failed upload is stored as an
 * empty copy. Calls that create or delete GL names need their context current; once it is lost,
 * forgetAll drops the names without touching GL.
 */
#include "render/gles/GlesTextures.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "eng/base/Log.h"
#include "render/gles/GlesProgram.h"

namespace eng::gles {
namespace {

// Frames a copy may go undrawn before it is let go: ten seconds of
// animation, as in software.
constexpr unsigned long long kUnusedFrames = 600;

GLuint makeTexture(int width, int height, const void* rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  if (!name) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  // Linear, sampled at texel centres where the nearest texel is wanted.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // OpenGL ES 2 samples a picture whose sides are not powers of two only with clamped edges and no
  // mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  clearErrors();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return 0;
  }
  return name;
}

}  // namespace

GlesTextures::Copy GlesTextures::upload(Texture* texture) {
  SDL_Surface* s = texture->surface();  // RGBA32: R, G, B, A in memory
  if (!s) return {};
  if (!m_largest) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_largest);
  if (s->w > m_largest || s->h > m_largest) {
    ENG_LOGW("GlesRenderer, %s is %dx%d pixels, more than this GPU's %d a side: not drawn", texture->key().c_str(),
             s->w, s->h, m_largest);
    texture->releaseSurface();
    return {};
  }
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return {};
  const size_t row = static_cast<size_t>(s->w) * 4;
  std::vector<uint8_t> packed;
  const void* pixels = s->pixels;
  // SDL may pad rows: 3 pixels take 12 bytes, but the pitch can be 16. Without padding the
  // surface's own memory is uploaded directly.
  if (static_cast<size_t>(s->pitch) != row) {  // OpenGL ES 2 takes rows without gaps
    packed.resize(row * static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(packed.data() + row * static_cast<size_t>(y),
                  static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, row);
    pixels = packed.data();
  }
  const Copy copy{makeTexture(s->w, s->h, pixels), s->w, s->h};
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  if (!copy.name) {
    ENG_LOGW("GlesRenderer, cannot upload %s (%dx%d)", texture->key().c_str(), s->w, s->h);
    return {};
  }
  texture->releaseSurface();  // the GPU's copy is the one kept
  return copy;
}

// A failed upload gives name 0 and stays that way while it is drawn; another try comes only once
// the entry has been dropped.
GlesTextures::Copy GlesTextures::get(Texture* texture, unsigned long long frame) {
  auto it = m_copies.find(texture->uid());
  if (it != m_copies.end()) {
    it->second.lastUsed = frame;
    return it->second.copy;
  }
  Entry e;
  // Weak, so a cached copy does not keep its texture alive.
  e.owner.reset(texture);
  e.lastUsed = frame;
  e.copy = upload(texture);
  // 256x128 texels add 131072 bytes; a failed copy has size 0 and adds none. destroy() takes off
  // the same amount.
  m_bytes += static_cast<size_t>(e.copy.width) * static_cast<size_t>(e.copy.height) * 4;
  // A failed entry is kept too, so a broken picture is not retried every frame.
  return m_copies.emplace(texture->uid(), std::move(e)).first->second.copy;
}

bool GlesTextures::prepare(Texture* texture, unsigned long long frame) {
  if (auto it = m_copies.find(texture->uid()); it != m_copies.end()) {
    it->second.lastUsed = frame;  // hidden but wanted: kept
    return false;
  }
  get(texture, frame);
  return true;
}

GlesTextures::Copy GlesTextures::white() {
  // Also true after a failed try, so the next fill tries again.
  if (!m_white.name) {
    const uint8_t texel[4] = {255, 255, 255, 255};
    m_white = {makeTexture(1, 1, texel), 1, 1};
  }
  return m_white;
}

void GlesTextures::destroy(const Entry& e) {
  if (e.copy.name) glDeleteTextures(1, &e.copy.name);
  m_bytes -= static_cast<size_t>(e.copy.width) * static_cast<size_t>(e.copy.height) * 4;
}

void GlesTextures::evict(unsigned long long frame) {
  for (auto it = m_copies.begin(); it != m_copies.end();) {
    // Last used in frame 100, a copy is kept in frame 700 and goes in 701.
    if (it->second.owner.expired() || frame - it->second.lastUsed > kUnusedFrames) {
      destroy(it->second);
      it = m_copies.erase(it);
    } else {
      ++it;
    }
  }
}

void GlesTextures::destroyAll() {
  for (const auto& [uid, e] : m_copies) destroy(e);
  if (m_white.name) glDeleteTextures(1, &m_white.name);
  forgetAll();
}

void GlesTextures::forgetAll() {
  m_copies.clear();
  m_white = {};
  m_bytes = 0;
  // Another context may have another limit: 0 makes upload() ask again.
  m_largest = 0;
}

}  // namespace eng::gles
