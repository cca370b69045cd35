#pragma once
/// A water area (a trigger with a `BuoyancyEffector2D`): its surface bobs on physics time,
/// between the rest level and `FloatingRange` below it, and the buoyancy follows it; a body
/// falling in, or moving sideways through it at 2 units a second or more, shows a splash from
/// a ring of `SplashFXPrecache` splashes made with the water, each played with a power, one of
/// `SplashFXSounds`, a volume and a pitch. With the player's sound off nothing is shown, but
/// the ring still turns. Sideways splashes are all shown, but start a sound only when this
/// water's last splash sound has ended, so one boat does not take every channel.
#include <string>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/Random.h"

namespace engine {
class BuoyancyEffector2D;
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class WaterSplash;

class WaterEffects : public engine::Component {
 public:
  /// The splash template copied into the ring.
  engine::TemplateRef SplashFXPrefab;
  int SplashFXPrecache = 30;
  float SplashFXPowerScale = 0.1f;
  float SplashFXPowerThreshold = 0.1f;
  /// World units below the bottom of the body's bounds.
  float SplashFXOffset = 0.2f;
  std::vector<std::string> SplashFXSounds;
  float SplashFXPowerToVolume = 1.0f;
  float SplashFXPowerToPitch = 1.0f;
  /// Cycles per second.
  float FloatingSpeed = 1.0f;
  /// World units below the rest level at the deepest.
  float FloatingRange = 1.0f;
  /// The surface art (optional): kept on the bobbing surface, as wide as the water.
  engine::Ref<engine::Transform> surface;

  /// Sideways speeds below this make no splash, units per second.
  static constexpr float kSidewaysMinSpeed = 2.0f;
  /// A boat's sideways splashes are this much narrower, units.
  static constexpr float kBoatNarrowing = 2.0f;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  /// The rest level (the effect's surface when made), above the object.
  float surfaceLevel() const { return _surfaceLevel; }
  /// Index of the next splash of the ring.
  int nextSplash() const { return _splash; }
  const std::vector<engine::Ref<game::WaterSplash>>& splashes() const { return _splashCache; }
  /// The surface level at physics time `t` seconds.
  float SurfaceAt(double t) const;
  /// Power of a sideways splash at horizontal speed `vx`: |vx| / 5 within [0.1, 0.5].
  static float SidewaysPower(float vx);

 private:
  static engine::Rigidbody2D* BodyOf(engine::Collider2D& c);
  /// Plays the next splash of the ring at `at` (when the sound is on) and turns the ring.
  void Splash(engine::Vec2 at, float power, bool sideways);

  engine::Ref<engine::BuoyancyEffector2D> _buoyancyEffector2D;
  float _surfaceLevel = 0.0f;
  std::vector<engine::Ref<game::WaterSplash>> _splashCache;
  int _splash = 0;
  engine::SoundHandle m_lastSound;
  engine::Random m_random;
};

}  // namespace game
