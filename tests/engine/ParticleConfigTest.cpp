/*
 * Checks how a particle plist becomes a ParticleConfig, from files that set many keys, from an
 * empty dict and from damaged input. It separates two kinds of trouble: an unusable value leaves
 * the config loaded with a default or clamped value and a warning, while a broken structure makes
 * loading fail. Fixture files serve the full configs and the texture paths, which depend on the
 * folder of the plist; small cases wrap a few keys in a minimal plist string.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RejectionCases.h"
#include "TestSupport.h"
#include "eng/particles/ParticleConfig.h"

using eng::ParticleColor;
using eng::ParticleConfig;
using eng::ParticleEmitterType;
using testing_support::LogCapture;

namespace {
std::string fixture(const std::string& name) { return testing_support::testDataDir() + "plist/" + name; }

// Supplies the root the parser needs, so a case holds just the keys it is about. An empty body
// gives a valid config made of defaults.
std::string dict(const std::string& body) { return "<plist><dict>" + body + "</dict></plist>"; }
}  // namespace

TEST(ParticleConfig, GravityModeReadsEveryKey) {
  auto c = ParticleConfig::loadFile(fixture("gravity.plist"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->maxParticles, 120);
  EXPECT_FLOAT_EQ(c->angle, 90);
  EXPECT_FLOAT_EQ(c->angleVariance, 15.5f);
  EXPECT_FLOAT_EQ(c->duration, -1);
  EXPECT_EQ(c->blendFuncSource, 1);
  EXPECT_EQ(c->blendFuncDestination, 771);
  // Colours are compared with their own equality, all four components at once, unlike the single
  // numbers, which allow a small rounding difference.
  EXPECT_EQ(c->startColor, (ParticleColor{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(c->startColorVariance, (ParticleColor{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(c->finishColor, (ParticleColor{0, 0.125f, 1, 0}));
  EXPECT_EQ(c->finishColorVariance, (ParticleColor{0.05f, 0, 0, 0}));
  EXPECT_FLOAT_EQ(c->startParticleSize, 32);
  EXPECT_FLOAT_EQ(c->startParticleSizeVariance, 8);
  EXPECT_FLOAT_EQ(c->finishParticleSize, 4);
  EXPECT_FLOAT_EQ(c->finishParticleSizeVariance, 1);
  EXPECT_FLOAT_EQ(c->sourcePositionX, 160);
  EXPECT_FLOAT_EQ(c->sourcePositionY, 240);
  EXPECT_FLOAT_EQ(c->sourcePositionVarianceX, 10);
  EXPECT_FLOAT_EQ(c->sourcePositionVarianceY, 5);
  EXPECT_FLOAT_EQ(c->rotationStartVariance, 30);
  EXPECT_FLOAT_EQ(c->rotationEnd, 180);
  EXPECT_FLOAT_EQ(c->rotationEndVariance, 45);
  EXPECT_EQ(c->emitterType, ParticleEmitterType::Gravity);
  EXPECT_FLOAT_EQ(c->gravityY, -300);  // written as a string
  EXPECT_FLOAT_EQ(c->speed, 150.5f);   // written as a string
  EXPECT_FLOAT_EQ(c->speedVariance, 20);
  EXPECT_FLOAT_EQ(c->radialAcceleration, -10);
  EXPECT_FLOAT_EQ(c->radialAccelVariance, 2);
  EXPECT_FLOAT_EQ(c->tangentialAcceleration, 12);
  EXPECT_FLOAT_EQ(c->tangentialAccelVariance, 3);
  EXPECT_TRUE(c->rotationIsDir);
  EXPECT_FLOAT_EQ(c->particleLifespan, 1.5f);
  EXPECT_FLOAT_EQ(c->particleLifespanVariance, 0.25f);
  // The pool and the life span would give 120 / 1.5 = 80, so this is not the derived rate.
  EXPECT_FLOAT_EQ(c->emissionRate, 64);
  EXPECT_EQ(c->textureFileName, "spark.png");
  // The texture name is joined to the folder of the plist, not to the resource root.
  EXPECT_EQ(c->texturePath, fixture("spark.png"));
  EXPECT_FALSE(c->inlineTextureRefused);
}

TEST(ParticleConfig, RadiusModeDerivesTheEmissionRate) {
  auto c = ParticleConfig::loadFile(fixture("radius.plist"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->emitterType, ParticleEmitterType::Radius);
  EXPECT_EQ(c->maxParticles, 50);  // written as a real
  EXPECT_FLOAT_EQ(c->duration, 2);
  EXPECT_FLOAT_EQ(c->maxRadius, 100);
  EXPECT_FLOAT_EQ(c->maxRadiusVariance, 10);
  EXPECT_FLOAT_EQ(c->minRadius, 5);
  EXPECT_FLOAT_EQ(c->minRadiusVariance, 1);
  EXPECT_FLOAT_EQ(c->rotatePerSecond, 360);
  EXPECT_FLOAT_EQ(c->rotatePerSecondVariance, 36);
  EXPECT_FLOAT_EQ(c->emissionRate, 25);  // 50 particles / 2 s
  // The expected path lies in the image folder directly under the data folder, not under the
  // folder of the plist.
  EXPECT_EQ(c->texturePath, testing_support::testDataDir() + "img/ring.png");
}

TEST(ParticleConfig, MissingKeysTakeTheDefaults) {
  auto c = ParticleConfig::parse(dict(""));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->maxParticles, 0);
  // The duration falls back to -1, not 0, so a test for a missing duration must not look for zero.
  EXPECT_FLOAT_EQ(c->duration, -1);
  EXPECT_EQ(c->blendFuncSource, 770);
  EXPECT_EQ(c->blendFuncDestination, 771);
  EXPECT_EQ(c->startColor, (ParticleColor{1, 1, 1, 1}));
  EXPECT_EQ(c->finishColor, (ParticleColor{1, 1, 1, 1}));
  EXPECT_EQ(c->startColorVariance, (ParticleColor{}));
  EXPECT_EQ(c->emitterType, ParticleEmitterType::Gravity);
  EXPECT_FALSE(c->rotationIsDir);
  EXPECT_FLOAT_EQ(c->speed, 0);
  EXPECT_FLOAT_EQ(c->particleLifespan, 0);
  EXPECT_FLOAT_EQ(c->emissionRate, 0);  // no life span to divide by
  EXPECT_EQ(c->textureFileName, "");
}

TEST(ParticleConfig, InlineTextureIsRefusedButTheConfigLoads) {
  LogCapture log;
  auto c = ParticleConfig::loadFile(fixture("inline_texture.plist"));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->inlineTextureRefused);
  // Refusing the embedded image leaves both the name and the path empty, so there is no texture to
  // load, but the remaining keys are read as usual.
  EXPECT_EQ(c->textureFileName, "");
  EXPECT_EQ(c->texturePath, "");
  EXPECT_EQ(c->maxParticles, 10);
  // The rate is there too, so the refusal does not stop the reading of the other values.
  EXPECT_FLOAT_EQ(c->emissionRate, 20);
  EXPECT_TRUE(log.contains("textureImageData"));
  // An empty textureImageData, as editors write when nothing is embedded, is no refusal.
  auto plain = ParticleConfig::parse(dict("<key>textureImageData</key><string></string>"));
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->inlineTextureRefused);
}

TEST(ParticleConfig, UnusableValuesKeepDefaultsWithAWarning) {
  // One bad value per case: a label for failure messages, the keys to parse, a piece of the
  // expected warning, and a check of the field that must have kept its default or been clamped.
  struct Case {
    const char* what;
    std::string body;
    const char* logged;
    std::function<bool(const ParticleConfig&)> check;
  };
  // Pool sizes are treated differently from the other values: -5 is raised to 0 and 50000000
  // lowered to the limit, where an unusable angle or speed goes back to its default.
  const Case cases[] = {
      {"word for a number", "<key>speed</key><string>fast</string>", "'speed' is not a usable",
       [](const ParticleConfig& c) { return c.speed == 0; }},
      {"infinite real", "<key>angle</key><real>inf</real>", "'angle' is not a usable",
       [](const ParticleConfig& c) { return c.angle == 0; }},
      {"too large for a float", "<key>angle</key><real>1e300</real>", "'angle' is not a usable",
       [](const ParticleConfig& c) { return c.angle == 0; }},
      {"array for a number", "<key>duration</key><array/>", "'duration' is not a usable",
       [](const ParticleConfig& c) { return c.duration == -1; }},
      {"negative pool", "<key>maxParticles</key><integer>-5</integer>", "is clamped",
       [](const ParticleConfig& c) { return c.maxParticles == 0; }},
      {"huge pool", "<key>maxParticles</key><integer>50000000</integer>", "is clamped",
       [](const ParticleConfig& c) { return c.maxParticles == ParticleConfig::kMaxParticlesLimit; }},
      {"unknown emitter", "<key>emitterType</key><integer>7</integer>", "unknown emitterType 7",
       [](const ParticleConfig& c) { return c.emitterType == ParticleEmitterType::Gravity; }},
      {"negative rate", "<key>emissionRate</key><real>-3</real>", "emissionRate -3 is unusable",
       [](const ParticleConfig& c) { return c.emissionRate == 0; }},
      {"word for a flag", "<key>rotationIsDir</key><string>maybe</string>", "not a boolean",
       [](const ParticleConfig& c) { return !c.rotationIsDir; }},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a warning from an earlier case cannot satisfy a later one.
    LogCapture log;
    auto config = ParticleConfig::parse(dict(c.body));
    // Parsing has to succeed in spite of the bad value, and the config is dereferenced in the next
    // check, so a failure must stop the test here.
    ASSERT_TRUE(config) << c.what;
    EXPECT_TRUE(c.check(*config)) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what << ": no log line containing '" << c.logged << "'";
  }
}

TEST(ParticleConfig, BadFilesFailWithALogLine) {
  // These inputs are refused whole. A <real> element that holds "1.2.3" is damaged data, while the
  // word "fast" in a <string> is a well-formed value that cannot be used and costs no more than a
  // warning.
  expectAllRejected(
      {
          {"bad XML", "<plist><dict><key>a</key>", "not valid XML"},
          {"root is not a dict", "<plist><array/></plist>", "root is not a dict"},
          {"damaged value", dict("<key>speed</key><real>1.2.3</real>"), "does not hold a number"},
      },
      [](const std::string& in) { return bool(ParticleConfig::parse(in)); });
  LogCapture log;
  EXPECT_FALSE(ParticleConfig::loadFile(fixture("missing.plist")));
  EXPECT_TRUE(log.contains("cannot read"));
  // A missing file gives two messages: one that it cannot be read, and one that names the config
  // that was not loaded.
  EXPECT_TRUE(log.contains("missing.plist' was not loaded"));
}
