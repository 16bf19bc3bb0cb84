/*
 * Describes a picture by key and size at once and decodes its pixels only when surface() is first
 * asked for them. For files, the header supplies the size, and a stored function reads and decodes
 * the file later, keying out a colour if one was given. The decoded surface is converted to
 * RGBA32, owned by the texture and reused until releaseSurface(), after which the next request
 * decodes again. A failed decode is remembered and not tried again.
 */
#include "eng/render/Texture.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {
namespace {

// Counts up atomically, so textures made on different threads get different numbers. The first is
// 1; 0 is never handed out.
uint64_t nextUid() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

// Whatever format the decoder produced, backends get RGBA32. Takes ownership.
SDL_Surface* toRgba32(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  // The original is freed whether or not the conversion worked, so a failure gives null and leaks
  // nothing.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return converted;
}

// RGBA32 keeps each pixel's alpha in its fourth byte.
bool allOpaque(SDL_Surface* s) {
  // Pixels that cannot be read count as not opaque, which at worst costs some blending.
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Pixels of the keyed colour lose their colour too, so filtering next to
// them does not bleed it.
void keyOut(SDL_Surface* s, Color3B key) {
  // A failed decode arrives here as null and passes through untouched.
  if (!s || (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0)) return;
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t* p = row + x * 4;
      // Only an exact match is cleared: with key (255, 0, 255) a pixel of (254, 0, 255) stays.
      if (p[0] == key.r && p[1] == key.g && p[2] == key.b) p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

Texture* fromFile(const std::string& fullPath, std::string key, const Color3B* transparent) {
  int w = 0, h = 0;
  if (!readImageSize(fullPath, w, h)) {
    ENG_LOGW("Texture::createFromFile, not a readable picture (PNG, JPEG, BMP, GIF, TGA or WebP): %s",
             fullPath.c_str());
    return nullptr;
  }
  // Checked on the header's numbers, before memory for the pixels is asked for.
  if (!pictureSizeAllowed(w, h)) {
    ENG_LOGW("Texture::createFromFile, %s claims %dx%d pixels, beyond the size limit of %d a side: refused",
             fullPath.c_str(), w, h, kMaxPictureSide);
    return nullptr;
  }
  // The file is read again when pixels are wanted, and checked again: it
  // may have changed since its header was read.
  const bool keyed = transparent != nullptr;
  // Copied because the function below outlives this call, while `transparent` points at the
  // caller's argument.
  const Color3B colour = keyed ? *transparent : Color3B();
  auto decode = [fullPath, keyed, colour]() -> SDL_Surface* {
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().readFile(fullPath, bytes)) {
      ENG_LOGW("Texture::surface, cannot read %s", fullPath.c_str());
      return nullptr;
    }
    SDL_Surface* s = decodePicture(bytes.data(), bytes.size(), fullPath);
    if (keyed) keyOut(s, colour);
    return s;
  };
  return Texture::createFromSource(key, w, h, std::move(decode));
}

}  // namespace

Texture::Texture(std::string key, int w, int h, SurfaceSource source)
    : m_key(std::move(key)), m_w(w), m_h(h), m_source(std::move(source)), m_uid(nextUid()) {}

Texture::~Texture() { releaseSurface(); }

Texture* Texture::createFromFile(const std::string& fullPath) { return fromFile(fullPath, fullPath, nullptr); }

Texture* Texture::createFromFile(const std::string& fullPath, Color3B transparent) {
  char hex[8];
  // Six hex digits and the closing zero take 7 of the 8 bytes; (255, 0, 16) gives "ff0010". The
  // suffix keeps this key apart from the plain picture's.
  std::snprintf(hex, sizeof hex, "%02x%02x%02x", transparent.r, transparent.g, transparent.b);
  return fromFile(fullPath, fullPath + "\x1ftrans=" + hex, &transparent);
}

Texture* Texture::createFromSource(const std::string& key, int pixelWidth, int pixelHeight, SurfaceSource source) {
  // Zero is let through: such a texture is valid but surface() gives null for it, as for an empty
  // text.
  if (pixelWidth < 0 || pixelHeight < 0) {
    ENG_LOGW("Texture::createFromSource, negative size %dx%d for %s", pixelWidth, pixelHeight, key.c_str());
    return nullptr;
  }
  auto* t = new Texture(key, pixelWidth, pixelHeight, std::move(source));
  // The caller gets a pointer it does not own and must retain it to keep it beyond the
  // autorelease.
  t->autorelease();
  return t;
}

// The result belongs to the texture and is valid until releaseSurface() or the texture's end. Null
// means no pixels, now and on later calls.
SDL_Surface* Texture::surface() {
  if (m_surface || m_failed) return m_surface;
  if (m_w == 0 || m_h == 0 || !m_source) {
    m_failed = m_decoded = true;
    return nullptr;
  }
  m_decoded = true;
  m_surface = toRgba32(m_source());
  if (!m_surface) {
    // Decoding again every frame would only repeat the failure.
    m_failed = true;
    ENG_LOGW("Texture::surface, no pixels for %s", m_key.c_str());
    return nullptr;
  }
  // A surface smaller than the stated size leaves part of the picture uncovered, so it is not
  // opaque however solid its pixels are.
  m_opaque = allOpaque(m_surface) && m_surface->w >= m_w && m_surface->h >= m_h;
  if (m_surface->w != m_w || m_surface->h != m_h) {
    // Layout already used the header size; keep it and draw what we have.
    ENG_LOGW("Texture::surface, %s decoded as %dx%d, header said %dx%d", m_key.c_str(), m_surface->w, m_surface->h, m_w,
             m_h);
  }
  return m_surface;
}

// Leaves the source and the failure mark alone: a good picture can be decoded again, a failed one
// is still not retried. Pointers handed out by surface() dangle after this.
void Texture::releaseSurface() {
  if (m_surface) SDL_FreeSurface(m_surface);
  m_surface = nullptr;
}

}  // namespace eng
