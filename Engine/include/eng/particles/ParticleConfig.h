#pragma once
// A particle system's description, read from a particle-editor property list.
//
// Every standard key is read from the root dict; a value may be written as
// <real>, <integer>, <string> holding a number, or <true/>/<false/>. A key
// that is missing, or whose value is not a finite number, takes the default
// below (the latter with a warning). Angles are in degrees, times in seconds.
//
// Defaults: every number 0, except duration -1 (forever), blendFuncSource 770
// and blendFuncDestination 771 (source alpha, one minus source alpha), start
// and finish colours opaque white (variances 0), emitterType 0 (gravity) and
// emissionRate maxParticles / particleLifespan (0 when the life span is not
// positive). maxParticles is clamped to [0, kMaxParticlesLimit]; an unknown
// emitterType reads as gravity.
//
// Not supported: inline texture data ("textureImageData"). It is refused
// with a warning and never decoded; the config still loads, and only
// textureFileName (if any) names a texture.
#include <optional>
#include <string>
#include <string_view>

#include "eng/base/PropertyList.h"

namespace eng {

struct ParticleColor {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ParticleColor&) const = default;
};

enum class ParticleEmitterType { Gravity = 0, Radius = 1 };

struct ParticleConfig {
  static constexpr int kMaxParticlesLimit = 10000;

  int maxParticles = 0;
  float angle = 0, angleVariance = 0;
  float duration = -1;  // negative: emits forever
  int blendFuncSource = 770, blendFuncDestination = 771;

  ParticleColor startColor{1, 1, 1, 1}, startColorVariance;
  ParticleColor finishColor{1, 1, 1, 1}, finishColorVariance;
  float startParticleSize = 0, startParticleSizeVariance = 0;
  float finishParticleSize = 0, finishParticleSizeVariance = 0;

  float sourcePositionX = 0, sourcePositionY = 0;
  float sourcePositionVarianceX = 0, sourcePositionVarianceY = 0;
  float rotationStart = 0, rotationStartVariance = 0;
  float rotationEnd = 0, rotationEndVariance = 0;

  ParticleEmitterType emitterType = ParticleEmitterType::Gravity;
  // Gravity mode.
  float gravityX = 0, gravityY = 0;
  float speed = 0, speedVariance = 0;
  float radialAcceleration = 0, radialAccelVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelVariance = 0;
  bool rotationIsDir = false;
  // Radius mode.
  float maxRadius = 0, maxRadiusVariance = 0;
  float minRadius = 0, minRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  float particleLifespan = 0, particleLifespanVariance = 0;
  float emissionRate = 0;  // particles per second

  std::string textureFileName;        // as written
  std::string texturePath;            // resolved against the plist's folder (loadFile only)
  bool inlineTextureRefused = false;  // the file carried textureImageData

  // Reads the root dict of a parsed plist; nullopt when it is not a dict.
  static std::optional<ParticleConfig> fromPlist(const PlistValue& root);
  // Parses plist text; texturePath stays textureFileName.
  static std::optional<ParticleConfig> parse(std::string_view xml);
  // Reads a ".plist" by name through FileUtils search paths.
  static std::optional<ParticleConfig> loadFile(const std::string& name);
};

}  // namespace eng
