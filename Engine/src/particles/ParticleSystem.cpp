#include "eng/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "eng/base/Log.h"
#include "eng/base/Random.h"
#include "eng/scene/Scheduler.h"
#include "particles/ParticleConfigCache.h"
#include "particles/ParticleTexture.h"

namespace eng {
namespace {
// GL_ONE as a destination factor: the colours add up.
constexpr int kBlendOne = 1;
// A finish size or minimum radius of -1 keeps the start value.
constexpr float kSameAsStart = -1.0f;
// Steps of motion a system that nobody draws may owe before it moves its
// particles anyway (ten seconds of frames), so what it keeps stays bounded.
constexpr size_t kMostPendingSteps = 600;
// Absorbs float rounding of fixed frame times in the emission count.
constexpr double kBudgetTolerance = 1e-4;

// A value spread by up to +-variance; the random stream is looked up once
// for all the draws of a spark.
struct Vary {
  Random& random;
  float operator()(float value, float variance) const {
    return variance == 0 ? value : value + variance * random.spread();
  }
};

float radToDeg(float rad) { return rad * 180.0f / kPi; }

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

ParticleColor varyColor(const Vary& vary, const ParticleColor& c, const ParticleColor& var) {
  return {clamp01(vary(c.r, var.r)), clamp01(vary(c.g, var.g)), clamp01(vary(c.b, var.b)), clamp01(vary(c.a, var.a))};
}

// Clockwise spin of a y-up offset.
Vec2 spin(Vec2 v, float cw, float sw) { return {v.x * cw + v.y * sw, -v.x * sw + v.y * cw}; }

// The transform without its translation.
Vec2 linear(const AffineTransform& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }

uint8_t toByte(float unit, float scale) {
  return static_cast<uint8_t>(std::lround(std::clamp(unit * scale, 0.0f, 255.0f)));
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  ParticleSystem* s = eng::create<ParticleSystem>();
  return s->initWithFile(plistFile) ? s : nullptr;  // a failed one goes with the pool
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  ParticleSystem* s = eng::create<ParticleSystem>();
  s->initWithConfig(config);
  return s;
}

ParticleSystem::ParticleSystem() { m_texture.reset(detail::defaultParticleTexture()); }

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  const ParticleConfig* config = ParticleConfigCache::instance().load(plistFile);
  if (!config) {
    ENG_LOGW("ParticleSystem::initWithFile, cannot load the particle file '%s'", plistFile.c_str());
    return false;
  }
  initWithConfig(*config);
  return true;
}

void ParticleSystem::initWithConfig(const ParticleConfig& config) {
  m_config = config;
  m_blend = config.blendFuncDestination == kBlendOne ? BlendMode::Additive : BlendMode::Alpha;
  m_texture.reset(detail::particleTextureFor(config));
  m_particles.reserve(static_cast<size_t>(std::max(config.maxParticles, 0)));
  resetSystem();
}

void ParticleSystem::setTotalParticles(int n) {
  m_config.maxParticles = std::clamp(n, 0, ParticleConfig::kMaxParticlesLimit);
  if (m_particles.size() > static_cast<size_t>(m_config.maxParticles))
    m_particles.resize(static_cast<size_t>(m_config.maxParticles));
}

void ParticleSystem::setTexture(Texture* texture) {
  m_texture.reset(texture ? texture : detail::defaultParticleTexture());
}

void ParticleSystem::stopSystem() {
  m_active = false;
  m_emitBudget = 0;
}

void ParticleSystem::resetSystem() {
  m_particles.clear();
  m_pendingSteps.clear();
  m_active = true;
  m_elapsed = 0;
  m_emitBudget = 0;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::emitParticle(const AffineTransform& toWorld) {
  const ParticleConfig& c = m_config;
  const Vary vary{Random::instance()};
  Particle p;
  p.timeToLive = std::max(0.0f, vary(c.particleLifespan, c.particleLifespanVariance));
  const float life = std::max(p.timeToLive, 1e-6f);
  const Vec2 offset(vary(0, c.sourcePositionVarianceX), vary(0, c.sourcePositionVarianceY));
  p.pos = offset;
  p.origin = m_positionType == PositionType::Free ? toWorld.apply({0, 0}) : Vec2();

  p.color = varyColor(vary, c.startColor, c.startColorVariance);
  const ParticleColor end = varyColor(vary, c.finishColor, c.finishColorVariance);
  p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                  (end.a - p.color.a) / life};
  p.size = std::max(0.0f, vary(c.startParticleSize, c.startParticleSizeVariance));
  if (c.finishParticleSize != kSameAsStart) {
    const float endSize = std::max(0.0f, vary(c.finishParticleSize, c.finishParticleSizeVariance));
    p.deltaSize = (endSize - p.size) / life;
  }
  p.rotation = vary(c.rotationStart, c.rotationStartVariance);
  p.deltaRotation = (vary(c.rotationEnd, c.rotationEndVariance) - p.rotation) / life;

  const float angle = degToRad(vary(c.angle, c.angleVariance));
  if (c.emitterType == ParticleEmitterType::Gravity) {
    const float speed = vary(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(c.radialAcceleration, c.radialAccelVariance);
    p.tangentialAccel = vary(c.tangentialAcceleration, c.tangentialAccelVariance);
    if (c.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.velocity.y, p.velocity.x));
  } else {
    p.center = offset;
    p.angle = angle;
    p.radius = vary(c.maxRadius, c.maxRadiusVariance);
    if (c.minRadius != kSameAsStart) p.deltaRadius = (vary(c.minRadius, c.minRadiusVariance) - p.radius) / life;
    p.degreesPerSecond = vary(c.rotatePerSecond, c.rotatePerSecondVariance);
    p.pos = p.center + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  p.firstPendingStep = static_cast<uint32_t>(m_pendingSteps.size());
  m_particles.push_back(p);
}

void ParticleSystem::move(Particle& p, float dt) const {
  if (m_config.emitterType == ParticleEmitterType::Gravity) {
    Vec2 accel(m_config.gravityX, m_config.gravityY);
    // Without radial or tangential pull (most sparks) the direction to the
    // emitter is not needed: the sum would add nothing but zeros.
    if (p.radialAccel != 0 || p.tangentialAccel != 0) {
      Vec2 radial;
      const float len = p.pos.length();
      if (len > 0) radial = p.pos / len;
      const Vec2 tangential(-radial.y, radial.x);
      accel = radial * p.radialAccel + tangential * p.tangentialAccel + accel;
    }
    p.velocity += accel * dt;
    p.pos += p.velocity * dt;
    if (m_config.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.velocity.y, p.velocity.x));
  } else {
    p.angle += degToRad(p.degreesPerSecond) * dt;
    p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
    p.pos = p.center + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  }
  if (!m_config.rotationIsDir) p.rotation += p.deltaRotation * dt;
  p.size = std::max(0.0f, p.size + p.deltaSize * dt);
  p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
             clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
}

// Each particle goes through the steps it has lived since it was last moved,
// one by one and with their own times, exactly as if it had moved at each.
void ParticleSystem::catchUp() {
  if (m_pendingSteps.empty()) return;
  for (Particle& p : m_particles) {
    for (size_t k = p.firstPendingStep; k < m_pendingSteps.size(); ++k) move(p, m_pendingSteps[k]);
    p.firstPendingStep = 0;
  }
  m_pendingSteps.clear();
}

const std::vector<ParticleSystem::Particle>& ParticleSystem::getParticles() const {
  const_cast<ParticleSystem*>(this)->catchUp();  // motion is worked out when looked at
  return m_particles;
}

void ParticleSystem::update(float dt) {
  const size_t limit = static_cast<size_t>(std::max(m_config.maxParticles, 0));
  if (m_active && m_config.emissionRate > 0 && m_particles.size() < limit) {
    m_emitBudget += static_cast<double>(dt) * m_config.emissionRate;
    const AffineTransform toWorld = getNodeToWorldTransform();
    while (m_emitBudget + kBudgetTolerance >= 1.0 && m_particles.size() < limit) {
      emitParticle(toWorld);
      m_emitBudget -= 1.0;
    }
    // A full system does not save up a burst for when room comes free.
    if (m_particles.size() >= limit) m_emitBudget = 0;
  }
  m_elapsed += dt;
  if (m_active && m_config.duration >= 0 && m_elapsed > m_config.duration) stopSystem();

  // Lives run out now; where the survivors went is worked out when someone
  // looks (a draw), so a run that draws nothing never moves a spark.
  m_pendingSteps.push_back(dt);
  // The last particle takes the place of one whose life ran out (the order
  // is the drawing order).
  Particle* const first = m_particles.data();
  Particle* end = first + m_particles.size();
  for (Particle* p = first; p != end;) {
    p->timeToLive -= dt;
    if (p->timeToLive > 0) {
      ++p;
    } else {
      *p = *--end;
    }
  }
  m_particles.resize(static_cast<size_t>(end - first));
  if (m_pendingSteps.size() >= kMostPendingSteps) catchUp();

  if (m_autoRemove && !m_active && m_particles.empty() && getParent()) {
    // Removal may drop the last reference while this update still runs.
    keepUntilFrameEnd();
    removeFromParent();
  }
}

double ParticleSystem::secondsUntilUpdateDue() const {
  const bool emitting = m_active && m_config.emissionRate > 0;
  const bool leaving = m_autoRemove && !m_active && getParent();
  return emitting || leaving || !m_particles.empty() ? 0.0 : Scheduler::kNotDue;
}

void ParticleSystem::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (m_particles.empty() || opacity == 0) return;
  catchUp();
  const size_t n = m_particles.size();
  m_vertices.resize(n * 4);
  if (m_indices.size() < n * 6) {
    const size_t have = m_indices.size() / 6;
    m_indices.resize(n * 6);
    for (size_t q = have; q < n; ++q) {
      const int base = static_cast<int>(q * 4);
      const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(quad, quad + 6, m_indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
  }
  const float opacityScale = static_cast<float>(opacity);
  // Corners counter-clockwise from the bottom-left, with their texture corners.
  static constexpr Vec2 kCorner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {1, 1, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = m_particles[i];
    const Vec2 center = m_positionType == PositionType::Free ? p.origin + linear(toWorld, p.pos) : toWorld.apply(p.pos);
    const float half = p.size * 0.5f;
    const float rad = degToRad(p.rotation);
    const float cw = std::cos(rad), sw = std::sin(rad);
    const Color4B c(toByte(p.color.r, color.r), toByte(p.color.g, color.g), toByte(p.color.b, color.b),
                    toByte(p.color.a, opacityScale));
    for (int k = 0; k < 4; ++k) {
      Vertex& v = m_vertices[i * 4 + static_cast<size_t>(k)];
      v.pos = center + linear(toWorld, spin(kCorner[k] * half, cw, sw));
      v.color = c;
      v.u = kU[k];
      v.v = kV[k];
    }
  }
  r.drawTriangles(m_texture.get(), m_vertices.data(), static_cast<int>(n * 4), m_indices.data(),
                  static_cast<int>(n * 6), m_blend);
}

}  // namespace eng
