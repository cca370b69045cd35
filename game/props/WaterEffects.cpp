/*
 * Moves a water level up and down and turns contacts into splashes. `Awake` settles the rest level
 * and fills the ring; `FixedUpdate` then works out each step's level from that rest level and
 * gives it to the buoyancy and the art. The two trigger methods find the body, work out a power
 * and a place, and hand them to `Splash`, which takes the next ring entry and chooses its sound.
 */
#include "game/props/WaterEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/mechanisms/FieldChecks.h"
#include "game/props/BoatCS.h"
#include "game/props/MovePositionToVelocity.h"
#include "game/props/WaterSplash.h"

namespace game {

void WaterEffects::Fields(engine::FieldVisitor& f) {
  f("SplashFXPrefab", SplashFXPrefab);
  f("SplashFXPrecache", SplashFXPrecache);
  f("SplashFXPowerScale", SplashFXPowerScale);
  f("SplashFXPowerThreshold", SplashFXPowerThreshold);
  f("SplashFXOffset", SplashFXOffset);
  f("SplashFXSounds", SplashFXSounds);
  f("SplashFXPowerToVolume", SplashFXPowerToVolume);
  f("SplashFXPowerToPitch", SplashFXPowerToPitch);
  f("FloatingSpeed", FloatingSpeed);
  f("FloatingRange", FloatingRange);
  f("surface", surface);
}

void WaterEffects::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "SplashFXPowerScale", SplashFXPowerScale);
  FieldChecks::Finite(out, "SplashFXPowerThreshold", SplashFXPowerThreshold);
  FieldChecks::Finite(out, "SplashFXOffset", SplashFXOffset);
  FieldChecks::Finite(out, "SplashFXPowerToVolume", SplashFXPowerToVolume);
  FieldChecks::Finite(out, "SplashFXPowerToPitch", SplashFXPowerToPitch);
  FieldChecks::NotNegative(out, "FloatingSpeed", FloatingSpeed);
  FieldChecks::NotNegative(out, "FloatingRange", FloatingRange);
  if (SplashFXPrecache > 1000)
    out.push_back({"SplashFXPrecache", "must be 1000 or less, got " + std::to_string(SplashFXPrecache)});
}

void WaterEffects::Awake() {
  engine::GameObject& go = gameObject();
  _buoyancyEffector2D = GetComponent<engine::BuoyancyEffector2D>();
  const auto* box = GetComponent<engine::BoxCollider2D>();
  // A `surfaceLevel` of exactly 0 counts as not set. A box with offset 0.5 and height 4 then gives
  // 0.5 + 2 = 2.5.
  if (engine::BuoyancyEffector2D* fx = _buoyancyEffector2D.Get()) {
    // A water area drawn as a rectangle floats things up to its top unless told otherwise.
    if (fx->surfaceLevel == 0.0f && box != nullptr) fx->surfaceLevel = box->offset().y + box->size().y * 0.5f;
    // The rest level needs its own copy, because `FixedUpdate` overwrites the effector's value at
    // every step.
    _surfaceLevel = fx->surfaceLevel;
  }
  if (engine::Transform* s = surface.Get()) {
    if (box != nullptr)
      if (auto* sprite = s->gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->size = {box->size().x, sprite->LocalSize().y};
    s->SetLocalPosition({box ? box->offset().x : 0.0f, _surfaceLevel, s->localPosition().z});
  }
  // Seeding from the instance id gives each water its own sequence of sounds, repeatable for the
  // same id.
  m_random.Seed(static_cast<std::uint32_t>(go.InstanceId()));
  _splashCache.clear();
  if (SplashFXPrefab.empty()) return;
  // A failure ends the loop, since the same template would most likely fail again and log each
  // time. The ring keeps the splashes made so far, and `Splash` works with any size, even none.
  for (int i = 0; i < SplashFXPrecache; ++i) {
    auto r = engine::Templates::Instantiate(go.engine(), SplashFXPrefab, &transform());
    if (!r.ok()) {
      engine::Log::Error("WaterEffects: " + r.ErrorText());
      break;
    }
    auto* splash = r.root->GetComponent<WaterSplash>();
    if (splash == nullptr) {
      engine::Log::Error("WaterEffects: " + SplashFXPrefab.path + " has no WaterSplash");
      // The copy is already a child of the water, so it has to be destroyed or it would stay there
      // unused.
      go.engine().Destroy(r.root);
      break;
    }
    _splashCache.emplace_back(splash);
  }
}

// The sine is shifted to 0..2 and halved, so the level never rises above rest. With rest 2, range
// 1 and speed 1, t = 0 gives 1.5, t = 0.25 gives 1 and t = 0.75 gives 2.
float WaterEffects::SurfaceAt(double t) const {
  const double wave = std::sin(static_cast<double>(FloatingSpeed) * 2.0 * std::numbers::pi * t) + 1.0;
  return _surfaceLevel - FloatingRange * 0.5f * static_cast<float>(wave);
}

void WaterEffects::FixedUpdate() {
  const float level = SurfaceAt(gameObject().engine().time().fixedTime);
  if (engine::BuoyancyEffector2D* fx = _buoyancyEffector2D.Get()) fx->surfaceLevel = level;
  if (engine::Transform* s = surface.Get()) {
    engine::Vec3 p = s->localPosition();
    p.y = level;
    s->SetLocalPosition(p);
  }
}

// Speed 2 gives 0.4, and 2.5 or more gives the cap of 0.5.
float WaterEffects::SidewaysPower(float vx) { return std::clamp(std::fabs(vx) / 5.0f, 0.1f, 0.5f); }

// The parent's body wins over the collider's own, so a part hung under a moving object counts with
// that object's speed and mass.
engine::Rigidbody2D* WaterEffects::BodyOf(engine::Collider2D& c) {
  if (const engine::Transform* parent = c.transform().parent())
    if (auto* rb = parent->gameObject().GetComponent<engine::Rigidbody2D>()) return rb;
  return c.gameObject().GetComponent<engine::Rigidbody2D>();
}

void WaterEffects::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.isTrigger()) return;
  engine::Rigidbody2D* body = BodyOf(other);
  if (body == nullptr) return;
  // Falling is negative y, hence the minus sign. With scale 0.1, a body of mass 2 falling at 3
  // gives 0.6.
  const float power = SplashFXPowerScale * -body->velocity().y * body->mass();
  // NaN and a rising body fail here too; a threshold of 0 or less still makes no splash of
  // power 0 (its pitch would be infinite).
  if (!(power >= SplashFXPowerThreshold) || power <= 0.0f) return;
  const engine::Rect b = other.bounds();
  Splash({b.x + b.w * 0.5f, b.y - SplashFXOffset}, power, false);
}

void WaterEffects::OnTriggerStay2D(engine::Collider2D& other) {
  if (other.isTrigger()) return;
  engine::Rigidbody2D* body = BodyOf(other);
  if (body == nullptr) return;
  // The velocity source is looked up on the collider's own object, not on its parent. It replaces
  // only the speed: a body is still required above.
  const auto* own = other.gameObject().GetComponent<MovePositionToVelocity>();
  const float vx = own ? own->GetVelocity().x : body->velocity().x;
  // Written as a negated comparison so that a NaN speed returns as well.
  if (!(std::fabs(vx) >= kSidewaysMinSpeed)) return;
  const float power = SidewaysPower(vx);
  const engine::Rect b = other.bounds();
  float half = b.w * 0.5f;
  // Half the narrowing comes off each side: a boat 6 wide has its half width cut from 3 to 2. One
  // narrower than 2 splashes at its centre.
  if (other.gameObject().GetComponent<BoatCS>() != nullptr)
    half = std::max(0.0f, half - kBoatNarrowing * 0.5f);
  const float centre = b.x + b.w * 0.5f;
  // The splash goes to the leading edge, on the side the body is moving towards.
  Splash({vx > 0.0f ? centre + half : centre - half, b.y - SplashFXOffset}, power, true);
}

void WaterEffects::Splash(engine::Vec2 at, float power, bool sideways) {
  if (_splashCache.empty()) return;
  const std::size_t index = static_cast<std::size_t>(_splash) % _splashCache.size();
  // The ring turns before the checks below, so an entry whose splash is gone is skipped once and
  // does not block the ring.
  _splash = static_cast<int>((index + 1) % _splashCache.size());
  WaterSplash* splash = _splashCache[index].Get();
  if (splash == nullptr || !SoundManager::OnSound()) return;
  splash->transform().SetPosition({at.x, at.y, 0.0f});
  std::string clip;
  if (!SplashFXSounds.empty())
    clip =
        SplashFXSounds[static_cast<std::size_t>(m_random.Range(0, static_cast<int>(SplashFXSounds.size())))];
  // A boat ploughing along would start a sound every step: one at a time per water.
  engine::Engine& e = gameObject().engine();
  auto* audio = e.GetSystem<engine::AudioSystem>();
  if (sideways && audio != nullptr && m_lastSound.valid() && audio->IsPlaying(m_lastSound)) clip.clear();
  // Volume grows with power while pitch falls: with both factors 1, power 0.5 plays at volume 0.5
  // and pitch 2, power 2 at volume 2 and pitch 0.5.
  const engine::SoundHandle sound =
      splash->Play(power, clip, power * SplashFXPowerToVolume, SplashFXPowerToPitch / power);
  // A silent splash must not replace the handle, or the sound still playing would be forgotten and
  // the next sideways splash would start another over it.
  if (sound.valid()) m_lastSound = sound;
}

}  // namespace game
