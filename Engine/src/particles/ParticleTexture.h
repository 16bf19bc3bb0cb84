#pragma once
// The picture a particle system draws with.
#include "eng/particles/ParticleConfig.h"
#include "eng/render/Texture.h"

namespace eng::detail {

// A soft white dot, shared by every system that has no picture of its own.
Texture* defaultParticleTexture();
// The config's texture: next to the ".plist" first, then through the search
// paths; the soft dot when the config names none or the file is missing
// (logged).
Texture* particleTextureFor(const ParticleConfig& config);

}  // namespace eng::detail
