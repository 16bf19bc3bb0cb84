/*
 * Turns a particle property list into a ParticleConfig. loadFile resolves and reads a file, parse
 * takes XML text, and both end in fromPlist, which starts from the struct's defaults and
 * overwrites just the fields that the list gives usable values for. The small readers share
 * number(), so a missing key is silent and a bad one is logged. Only an unreadable list or a root
 * that is not a dict makes loading fail.
 */
#include "eng/particles/ParticleConfig.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "platform/PathJoin.h"

namespace eng {

namespace {
// A present value that is not a finite number is worth a warning: the file
// was meant to say something.
std::optional<double> number(const PlistValue& root, const char* key) {
  const PlistValue* v = root.find(key);
  if (!v) return std::nullopt;
  auto n = v->asNumber();
  // Values end up in floats, and converting a double beyond the float range is undefined in C++.
  // So 1e39, a valid double, is refused here.
  if (!n || std::fabs(*n) > FLT_MAX) {
    ENG_LOGW("ParticleConfig::fromPlist, '%s' is not a usable number; the default is kept", key);
    return std::nullopt;
  }
  return n;
}

void readFloat(const PlistValue& root, const char* key, float& out) {
  // `out` is left alone when there is no usable value, which is how the defaults survive.
  if (auto n = number(root, key)) out = static_cast<float>(*n);
}

void readInt(const PlistValue& root, const char* key, int& out, int lo, int hi) {
  auto n = number(root, key);
  if (!n) return;
  // Drops the fraction first, then clamps while still a double, so the cast to int cannot
  // overflow. With the range 0 to 65535, 770.9 gives 770 without a warning and 70000 gives 65535
  // with one.
  double t = std::trunc(*n);
  if (t < lo || t > hi) {
    ENG_LOGW("ParticleConfig::fromPlist, '%s' = %g is outside [%d, %d] and is clamped", key, *n, lo, hi);
  }
  out = static_cast<int>(std::clamp(t, double(lo), double(hi)));
}

// The prefix and channel form the key, as in "startColorRed" or "startColorVarianceRed". Each
// channel falls back to its own default.
void readColor(const PlistValue& root, const std::string& prefix, ParticleColor& c) {
  readFloat(root, (prefix + "Red").c_str(), c.r);
  readFloat(root, (prefix + "Green").c_str(), c.g);
  readFloat(root, (prefix + "Blue").c_str(), c.b);
  readFloat(root, (prefix + "Alpha").c_str(), c.a);
}

// Tells only whether something is embedded; the content is not decoded. A value of another type
// counts as present too.
bool hasInlineTexture(const PlistValue& root) {
  const PlistValue* v = root.find("textureImageData");
  if (!v) return false;
  // Editors write an empty string when nothing is embedded.
  return !(v->type() == PlistValue::Type::String && v->text().empty()) &&
         !(v->type() == PlistValue::Type::Data && v->bytes().empty());
}
}  // namespace

// Returns nothing only when the root is not a dict. Wrong or missing entries cost a default or a
// clamp, so even an empty dict yields a config.
std::optional<ParticleConfig> ParticleConfig::fromPlist(const PlistValue& root) {
  if (!root.isDict()) {
    ENG_LOGW("ParticleConfig::fromPlist, the property list's root is not a dict");
    return std::nullopt;
  }
  ParticleConfig c;
  readInt(root, "maxParticles", c.maxParticles, 0, kMaxParticlesLimit);
  readInt(root, "blendFuncSource", c.blendFuncSource, 0, 0xFFFF);
  readInt(root, "blendFuncDestination", c.blendFuncDestination, 0, 0xFFFF);
  int emitter = 0;
  // Read over the whole int range so that an unknown type shows up as written: with a limit of 1,
  // a 7 would be clamped to 1 and pass for a radius emitter.
  readInt(root, "emitterType", emitter, INT32_MIN, INT32_MAX);
  if (emitter == 1) {
    c.emitterType = ParticleEmitterType::Radius;
  } else if (emitter != 0) {
    ENG_LOGW("ParticleConfig::fromPlist, unknown emitterType %d reads as gravity", emitter);
  }

  // Pairs each key with the field it fills. The spelling must match the files exactly, including
  // the lower-case axis in "sourcePositionx" and the short "radialAccelVariance" beside
  // "radialAcceleration".
  const std::pair<const char*, float*> floats[] = {
      {"angle", &c.angle},
      {"angleVariance", &c.angleVariance},
      {"duration", &c.duration},
      {"startParticleSize", &c.startParticleSize},
      {"startParticleSizeVariance", &c.startParticleSizeVariance},
      {"finishParticleSize", &c.finishParticleSize},
      {"finishParticleSizeVariance", &c.finishParticleSizeVariance},
      {"sourcePositionx", &c.sourcePositionX},
      {"sourcePositiony", &c.sourcePositionY},
      {"sourcePositionVariancex", &c.sourcePositionVarianceX},
      {"sourcePositionVariancey", &c.sourcePositionVarianceY},
      {"rotationStart", &c.rotationStart},
      {"rotationStartVariance", &c.rotationStartVariance},
      {"rotationEnd", &c.rotationEnd},
      {"rotationEndVariance", &c.rotationEndVariance},
      {"gravityx", &c.gravityX},
      {"gravityy", &c.gravityY},
      {"speed", &c.speed},
      {"speedVariance", &c.speedVariance},
      {"radialAcceleration", &c.radialAcceleration},
      {"radialAccelVariance", &c.radialAccelVariance},
      {"tangentialAcceleration", &c.tangentialAcceleration},
      {"tangentialAccelVariance", &c.tangentialAccelVariance},
      {"maxRadius", &c.maxRadius},
      {"maxRadiusVariance", &c.maxRadiusVariance},
      {"minRadius", &c.minRadius},
      {"minRadiusVariance", &c.minRadiusVariance},
      {"rotatePerSecond", &c.rotatePerSecond},
      {"rotatePerSecondVariance", &c.rotatePerSecondVariance},
      {"particleLifespan", &c.particleLifespan},
      {"particleLifespanVariance", &c.particleLifespanVariance},
  };
  for (const auto& [key, field] : floats) readFloat(root, key, *field);
  readColor(root, "startColor", c.startColor);
  readColor(root, "startColorVariance", c.startColorVariance);
  readColor(root, "finishColor", c.finishColor);
  readColor(root, "finishColorVariance", c.finishColorVariance);

  if (root.find("rotationIsDir")) {
    // Asking twice with opposite defaults reveals an unreadable value: a real boolean gives the
    // same answer both times, anything else returns the two defaults, which differ.
    bool asTrue = root.getBool("rotationIsDir", true);
    if (asTrue != root.getBool("rotationIsDir", false))
      ENG_LOGW("ParticleConfig::fromPlist, 'rotationIsDir' is not a boolean; the default is kept");
    else c.rotationIsDir = asTrue;
  }

  // Without an explicit rate, the pool refills once per life span.
  if (auto rate = number(root, "emissionRate")) {
    c.emissionRate = static_cast<float>(*rate);
  } else if (c.particleLifespan > 0) {
    c.emissionRate = static_cast<float>(c.maxParticles) / c.particleLifespan;
  }
  // Written as a negated test so that NaN, which fails every comparison, is caught as well. The
  // division above can also overflow to infinity: 100 particles over 1e-37 seconds exceed the
  // float range.
  if (!(c.emissionRate >= 0 && std::isfinite(c.emissionRate))) {
    ENG_LOGW("ParticleConfig::fromPlist, emissionRate %g is unusable and reads as 0", double(c.emissionRate));
    c.emissionRate = 0;
  }

  c.textureFileName = root.getString("textureFileName");
  // Without a file there is no folder to resolve against, so the path starts as the bare name;
  // loadFile replaces it.
  c.texturePath = c.textureFileName;
  if (hasInlineTexture(root)) {
    // Not an error: the config is still returned, and the flag lets the caller know that a picture
    // was left out.
    c.inlineTextureRefused = true;
    ENG_LOGW(
        "ParticleConfig::fromPlist, inline texture data (textureImageData) is not supported "
        "and is ignored%s",
        c.textureFileName.empty() ? "; the particles have no texture" : "");
  }
  return c;
}

std::optional<ParticleConfig> ParticleConfig::parse(std::string_view xml) {
  auto root = parsePropertyList(xml);
  if (!root) return std::nullopt;
  return fromPlist(*root);
}

// A list that cannot be read and one that fromPlist refuses both end in the same warning and an
// empty result.
std::optional<ParticleConfig> ParticleConfig::loadFile(const std::string& name) {
  const std::string path = FileUtils::instance().fullPathForFilename(name);
  auto root = loadPropertyList(path);
  auto config = root ? fromPlist(*root) : std::nullopt;
  if (!config) {
    ENG_LOGW("ParticleConfig::loadFile, '%s' was not loaded", name.c_str());
    return std::nullopt;
  }
  // Built from the resolved path rather than `name`, so the texture is looked for beside the list
  // that was really read. textureFileName stays as written for the second try in
  // particleTextureFor.
  config->texturePath = detail::joinRelative(FileUtils::directoryOf(path), config->textureFileName);
  return config;
}

}  // namespace eng
