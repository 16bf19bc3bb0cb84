/*
 * Chooses the texture for a particle system: the picture its config names, or else a generated
 * round dot. The dot is drawn pixel by pixel on first need and shared through a weak reference, so
 * callers must hold their own reference to keep it.
 */
#include "particles/ParticleTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "eng/base/Log.h"
#include "eng/base/Ref.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/TextureCache.h"

namespace eng::detail {
namespace {
constexpr int kDotSize = 32;

SDL_Surface* makeDot() {
  // RGBA32 means the bytes lie as R, G, B, A on any platform, which the indexing below relies on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const float half = kDotSize / 2.0f;
  for (int y = 0; y < kDotSize; ++y) {
    // Steps by pitch, not by width times four, because SDL may pad rows.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < kDotSize; ++x) {
      // Measures from pixel centres, so the dot is symmetric: columns 15 and 16 lie at -0.03125
      // and 0.03125.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float edge = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      // Squaring softens the rim. The four middle pixels get alpha 233, a distance of 0.5 gives
      // 64, and the corners, farther than 1 from the centre, get 0.
      row[x * 4 + 3] = static_cast<uint8_t>(std::lround(255.0f * edge * edge));
    }
  }
  return s;
}
}  // namespace

Texture* defaultParticleTexture() {
  // Weak, so the dot goes away with the last system that used it.
  static WeakRef<Texture> dot;
  if (Texture* t = dot.get()) return t;
  Texture* t = Texture::createFromSource("eng:particle-dot", kDotSize, kDotSize, makeDot);
  dot.reset(t);
  return t;
}

Texture* particleTextureFor(const ParticleConfig& config) {
  if (config.textureFileName.empty()) return defaultParticleTexture();
  const auto& files = FileUtils::instance();
  // A name that is no resource file, or whose image does not load, passes the turn to the next.
  for (const std::string* name : {&config.texturePath, &config.textureFileName}) {
    if (name->empty() || !files.isResourceFile(*name)) continue;
    if (Texture* t = TextureCache::instance().addImage(*name)) return t;
  }
  ENG_LOGW("ParticleSystem, texture '%s' not found; drawing a soft dot instead", config.textureFileName.c_str());
  return defaultParticleTexture();
}

}  // namespace eng::detail
