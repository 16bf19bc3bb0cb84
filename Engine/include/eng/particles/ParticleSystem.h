#pragma once
// A particle system node driven by a ParticleConfig.
//
// The emitter sits at the node's origin: a node placed at a point emits
// there. The config's source position (the emitter's place on the editor's
// preview canvas) is not used; its variance spreads the emission points.
//
// Modes: gravity (initial speed along the emission angle, gravity, radial
// acceleration away from the emitter and tangential acceleration around it)
// and radius (particles circle their emission point at rotatePerSecond while
// the radius goes from maxRadius to minRadius over their life). Every value
// with a variance is drawn as value + variance * r, r uniform in [-1, 1),
// from eng::Random (seed it for repeatable runs). A finish size, or a
// minRadius, of -1 means "same as at the start".
//
// Position type: Free (the default) keeps emitted particles where they were
// emitted in the world, so moving the node leaves a trail; Relative moves
// them with the node. Either way the node's scale and rotation apply.
//
// Emission: emissionRate particles per second, never more than
// totalParticles alive. A finite duration stops emission once it has passed;
// with auto-remove on, the system leaves its parent (with clean-up) on the
// update in which its last particle dies. Updates run every frame while the
// node is on the stage.
//
// Lives run out frame by frame; where particles went (position, spin, size,
// colour) is worked out when they are drawn or looked at, step by step with
// each frame's own time, so the result is the same as moving them every
// frame and a run that draws nothing never moves them.
//
// Drawing: one drawTriangles call for all live particles, each a square of
// its size centred on it, turned by its spin. Additive blending when the
// file's destination blend factor is 1 (GL_ONE), alpha blending otherwise.
// The texture comes from textureFileName, looked up next to the ".plist"
// first, then through the search paths; without one (or when it is missing,
// with a log line) a soft round dot is drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/particles/ParticleConfig.h"
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace eng {

class ParticleSystem : public Node {
 public:
  enum class PositionType { Free, Relative };

  struct Particle {
    // Node-space point; in Free mode relative to `origin`.
    Vec2 pos;
    // Free: where the node's origin was in the world at emission.
    Vec2 origin;
    ParticleColor color, deltaColor;  // per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // Gravity mode.
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    Vec2 center;
    float angle = 0;             // radians, counter-clockwise
    float degreesPerSecond = 0;  // counter-clockwise
    float radius = 0, deltaRadius = 0;
    uint32_t firstPendingStep = 0;  // the first step it has not moved through
  };

  // Null, with a log line, when the file cannot be read.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  ParticleSystem();
  ~ParticleSystem() override;

  // Replaces the description and restarts the system.
  bool initWithFile(const std::string& plistFile);
  void initWithConfig(const ParticleConfig& config);
  const ParticleConfig& getConfig() const { return m_config; }

  // ---- running ----------------------------------------------------------
  // Emitting (false after stopSystem() or once a finite duration passed).
  bool isActive() const { return m_active; }
  size_t getParticleCount() const { return m_particles.size(); }
  // Where each particle is now (their motion is worked out when asked for).
  const std::vector<Particle>& getParticles() const;
  // Stops emitting; live particles play out.
  void stopSystem();
  // Drops every particle and starts emitting from the beginning.
  void resetSystem();
  void setAutoRemoveOnFinish(bool on) { m_autoRemove = on; }
  bool isAutoRemoveOnFinish() const { return m_autoRemove; }

  // ---- settings over the config ---------------------------------------------
  void setPositionType(PositionType t) { m_positionType = t; }
  PositionType getPositionType() const { return m_positionType; }
  void setDuration(float seconds) { m_config.duration = seconds; }
  float getDuration() const { return m_config.duration; }
  void setEmissionRate(float perSecond) { m_config.emissionRate = perSecond; }
  float getEmissionRate() const { return m_config.emissionRate; }
  void setTotalParticles(int n);
  int getTotalParticles() const { return m_config.maxParticles; }
  void setBlendMode(BlendMode b) { m_blend = b; }
  BlendMode getBlendMode() const { return m_blend; }
  // Null restores the soft round dot.
  void setTexture(Texture* texture);
  Texture* getTexture() const { return m_texture.get(); }

  void onEnter() override;
  void update(float dt) override;
  // Due every frame while it emits or has live particles; a spent system
  // waits for nothing.
  double secondsUntilUpdateDue() const override;
  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 private:
  void emitParticle(const AffineTransform& toWorld);
  // One step of a particle's motion, colour, size and spin.
  void move(Particle& p, float dt) const;
  void catchUp();

  ParticleConfig m_config;
  PositionType m_positionType = PositionType::Free;
  BlendMode m_blend = BlendMode::Alpha;
  RefPtr<Texture> m_texture;
  std::vector<Particle> m_particles;
  std::vector<float> m_pendingSteps;  // frame times the live particles have not moved through
  bool m_active = true;
  bool m_autoRemove = false;
  float m_elapsed = 0;
  double m_emitBudget = 0;  // particles owed by the emission rate
  std::vector<Vertex> m_vertices;
  std::vector<int> m_indices;
};

}  // namespace eng
