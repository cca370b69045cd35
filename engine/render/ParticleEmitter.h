#pragma once
/// A small particle effect: bursts and a steady rate, each particle with a random lifetime,
/// speed and direction inside a spread, pulled by gravity, its size and colour blended from
/// start to end over its life. Particles live in a fixed pool made once (`maxParticles`),
/// so emitting and drawing never allocate.

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class ParticleEmitter : public Renderer2D {
 public:
  /// Starts when the object becomes active.
  bool playOnAwake = true;
  /// Emits again after `duration` seconds; otherwise stops emitting.
  bool loop = true;
  float duration = 1.0f;                         ///< seconds of one emission cycle
  float rate = 20.0f;                            ///< particles per second while playing
  int burst = 0;                                 ///< particles emitted at once at each cycle start
  float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  ///< seconds
  float speedMin = 1.0f, speedMax = 2.0f;        ///< world units per second
  float direction = 90.0f;                       ///< degrees from +x (90: up), turned with the object
  float spread = 30.0f;                          ///< degrees either side of `direction`
  float radius = 0.0f;                           ///< particles start anywhere within this disc, world units
  Vec2 gravity{0.0f, -4.0f};                     ///< world units per second squared
  float drag = 0.0f;                             ///< velocity lost per second, 0..1
  float startSize = 0.2f, endSize = 0.05f;       ///< world units (diameter)
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float spinMin = 0.0f, spinMax = 0.0f;  ///< degrees per second
  /// Art for each particle; empty: a soft round dot.
  AssetPath sprite;
  int maxParticles = 128;
  /// World: particles stay where they were emitted when the object moves. Local: they move along.
  bool worldSpace = true;
  /// Runs on unscaled time (effects shown while the game is paused).
  bool unscaledTime = false;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;

  /// Starts emitting (from a new cycle, with its burst).
  void Play();
  /// Stops emitting; live particles finish unless `clear`.
  void Stop(bool clear = false);
  /// Emits `count` particles now (pool permitting).
  void Emit(int count);
  /// Removes every live particle.
  void Clear();
  bool isPlaying() const { return m_playing; }
  /// Live particles.
  int aliveCount() const { return m_alive; }
  /// True while playing or while particles are alive.
  bool isAlive() const { return m_playing || m_alive > 0; }
  /// Advances by `dt` seconds (Update does this with the frame's time).
  void Simulate(float dt);

  struct Particle {
    Vec2 position;  ///< world (worldSpace) or local units
    Vec2 velocity;
    float age;
    float lifetime;
    float rotation;
    float spin;
  };
  /// The pool; the first `aliveCount()` entries are live.
  const std::vector<Particle>& particles() const { return m_pool; }

 private:
  float Rand01();
  void EnsurePool();
  std::vector<Particle> m_pool;
  int m_alive = 0;
  bool m_playing = false;
  float m_cycleTime = 0.0f;
  float m_emitDebt = 0.0f;
  std::uint32_t m_rng = 0x9e3779b9u;
};

}  // namespace engine
