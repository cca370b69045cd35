/*
 * Each frame LateUpdate drops dead targets, ages the rest, has UpdateDeadZoneAndLead advance the
 * held height and the lead, then smooths the position towards DesiredPosition. TargetCentre gives
 * the raw weighted centre; DesiredPosition swaps in the held height, adds the lead and clamps to
 * the boundaries. Both only read state, so the update has to run before them. CenterOnTargets
 * resets that state and jumps instead of smoothing. The shake runs on its own timers and touches
 * the camera's view offset, not the transform.
 */
#include "engine/render/CameraFollow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SmoothDamp.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace engine {

// `age` is not visited: it is runtime state that LateUpdate advances and TargetCentre turns into a
// ramp.
void CameraTarget::Fields(FieldVisitor& f) {
  f("target", target);
  f("influenceX", influenceX);
  f("influenceY", influenceY);
  f("offset", offset);
  f("transitionDuration", transitionDuration);
}

void ShakePreset::Fields(FieldVisitor& f) {
  f("name", name);
  f("amplitude", amplitude);
  f("frequency", frequency);
  f("duration", duration);
  f("rotation", rotation);
}

std::vector<ShakePreset> DefaultShakePresets() {
  return {{"Earthquake", 0.35f, 18.0f, 0.8f, 0.0f},
          {"Light", 0.08f, 25.0f, 0.25f, 0.0f},
          {"Heavy", 0.6f, 14.0f, 1.2f, 0.0f}};
}

CameraFollow::CameraFollow() : shakePresets(DefaultShakePresets()) {}

void CameraFollow::Fields(FieldVisitor& f) {
  f("targets", targets);
  f("smoothTime", smoothTime);
  f("offset", offset);
  f("followHorizontal", followHorizontal);
  f("followVertical", followVertical);
  f("useRightBoundary", useRightBoundary);
  f("rightBoundary", rightBoundary);
  f("useLeftBoundary", useLeftBoundary);
  f("leftBoundary", leftBoundary);
  f("useBottomBoundary", useBottomBoundary);
  f("bottomBoundary", bottomBoundary);
  f("useTopBoundary", useTopBoundary);
  f("topBoundary", topBoundary);
  f("shakePresets", shakePresets);
  f("deadZoneAbove", deadZoneAbove);
  f("deadZoneBelow", deadZoneBelow);
  f("deadZoneRecenter", deadZoneRecenter);
  f("lookAhead", lookAhead);
  f("lookAheadSmoothTime", lookAheadSmoothTime);
  f("lookAheadMinSpeed", lookAheadMinSpeed);
}

Camera* CameraFollow::FindCamera() { return GetComponent<Camera>(); }

void CameraFollow::Start() { CenterOnTargets(); }

void CameraFollow::OnDisable() { StopShake(); }

void CameraFollow::AddTarget(Transform* t, float influenceX, float influenceY, float duration,
                             Vec2 targetOffset) {
  if (!t) return;
  for (CameraTarget& ct : targets) {
    if (ct.target.Get() == t) {
      // `age` is left running, so a target that has finished its ramp stays at full influence when
      // updated with the same duration.
      ct.influenceX = influenceX;
      ct.influenceY = influenceY;
      ct.transitionDuration = duration;
      ct.offset = targetOffset;
      return;
    }
  }
  CameraTarget ct;
  ct.target = t;
  ct.influenceX = influenceX;
  ct.influenceY = influenceY;
  ct.transitionDuration = duration;
  ct.offset = targetOffset;
  targets.push_back(ct);
}

void CameraFollow::RemoveTarget(Transform* t) {
  std::erase_if(targets, [&](const CameraTarget& ct) { return ct.target.Get() == t || !ct.target; });
}

void CameraFollow::RemoveAllTargets() { targets.clear(); }

void CameraFollow::SetRightBoundary(float x) {
  rightBoundary = x;
  useRightBoundary = true;
}

// Boundaries limit the view's edges, so each is moved inwards by half the view: a right boundary
// of 20 with a half width of 8 caps the centre at x = 12. Without a camera the halves are 0 and
// the centre itself is limited.
Vec2 CameraFollow::ClampToBounds(Vec2 p) const {
  const Camera* cam = GetComponent<Camera>();
  const float hw = cam ? cam->halfWidth() : 0.0f;
  const float hh = cam ? cam->orthographicSize : 0.0f;
  // Right first, then left: with a view wider than the room the left edge wins.
  if (useRightBoundary) p.x = std::min(p.x, rightBoundary - hw);
  if (useLeftBoundary) p.x = std::max(p.x, leftBoundary + hw);
  // Top first, then bottom: with a view taller than the room the bottom edge wins.
  if (useTopBoundary) p.y = std::min(p.y, topBoundary - hh);
  if (useBottomBoundary) p.y = std::max(p.y, bottomBoundary + hh);
  return p;
}

Vec2 CameraFollow::TargetCentre() const {
  const Vec2 here = transform().position().xy();
  float wx = 0, wy = 0, sx = 0, sy = 0;
  for (const CameraTarget& ct : targets) {
    const Transform* t = ct.target.Get();
    if (!t) continue;
    const float ramp = ct.transitionDuration > 0 ? Clamp01(ct.age / ct.transitionDuration) : 1.0f;
    const Vec2 p = t->position().xy() + ct.offset;
    // The ramp scales the weight, not the position. With one target at x = 0 (weight 1) and
    // another at x = 10 halfway through its transition (weight 0.5), the centre is 5 / 1.5 = 3.33,
    // and it slides to 5 as the ramp ends.
    const float ix = std::max(0.0f, ct.influenceX) * ramp, iy = std::max(0.0f, ct.influenceY) * ramp;
    sx += p.x * ix;
    wx += ix;
    sy += p.y * iy;
    wy += iy;
  }
  Vec2 aim = here;
  // The weight test avoids dividing by 0; such an axis keeps the camera's own position, without
  // `offset`.
  if (followHorizontal && wx > 0) aim.x = sx / wx + offset.x;
  if (followVertical && wy > 0) aim.y = sy / wy + offset.y;
  return aim;
}

Vec2 CameraFollow::DesiredPosition() const {
  Vec2 aim = TargetCentre();
  if (m_tracking && followVertical && !targets.empty() && (deadZoneAbove > 0 || deadZoneBelow > 0))
    aim.y = m_heldY;
  if (followHorizontal) aim.x += m_lead;
  return ClampToBounds(aim);
}

// Must run once a frame before DesiredPosition, since the speed comes from the change in centre
// since the last call. The band works like this: with 2 above, 1 below and a held height of 5, a
// centre at 8 allows 6 to 9, so the held height rises just to 6.
void CameraFollow::UpdateDeadZoneAndLead(float dt) {
  const Vec2 c = TargetCentre();
  // The first call adopts the current centre, so the speed starts at 0 rather than jumping from
  // the origin.
  if (!m_tracking) {
    m_tracking = true;
    m_last = c;
    m_heldY = c.y;
  }
  const Vec2 v = dt > 0 ? (c - m_last) / dt : Vec2{};
  m_last = c;
  // The held height follows only what leaves the band around it.
  m_heldY = std::clamp(m_heldY, c.y - std::max(0.0f, deadZoneAbove), c.y + std::max(0.0f, deadZoneBelow));
  // At rest: barely moving up or down for a while (the top of a hop is not a landing).
  constexpr float kRestSpeed = 0.3f;  // world units a second
  constexpr float kRestTime = 0.25f;  // seconds
  m_restTime = std::abs(v.y) < kRestSpeed ? m_restTime + dt : 0.0f;
  if (deadZoneRecenter > 0 && m_restTime >= kRestTime) {
    const float step = deadZoneRecenter * dt;
    // Clamping the step to the remaining distance stops the held height from overshooting the
    // centre.
    m_heldY += std::clamp(c.y - m_heldY, -step, step);
  }
  if (lookAhead <= 0.0f) {
    m_lead = m_leadVelocity = m_direction = 0.0f;
    return;
  }
  // Slower movement leaves the direction as it was, so the lead does not swing back when the
  // targets stop. It is 0 until they first move fast enough.
  if (std::abs(v.x) > lookAheadMinSpeed) m_direction = v.x > 0 ? 1.0f : -1.0f;
  if (dt > 0)
    m_lead = SmoothDamp(m_lead, lookAhead * m_direction, m_leadVelocity, std::max(0.01f, lookAheadSmoothTime),
                        std::numeric_limits<float>::infinity(), dt);
}

void CameraFollow::CenterOnTargets() {
  // A jump (level start, revival) starts the dead zone and the lead afresh.
  const Vec2 c = TargetCentre();
  m_tracking = true;
  m_last = c;
  m_heldY = c.y;
  m_restTime = 0.0f;
  m_lead = m_leadVelocity = m_direction = 0.0f;
  const Vec2 aim = DesiredPosition();
  const Vec3 p = transform().position();
  transform().SetPosition({aim.x, aim.y, p.z});
  // Speed left from before the jump would otherwise carry the next smoothed frame away from the
  // new position.
  m_velocity = {};
}

bool CameraFollow::Shake(std::string_view presetName) {
  for (const ShakePreset& p : shakePresets) {
    if (p.name == presetName) {
      Shake(p);
      return true;
    }
  }
  Log::Warning("CameraFollow: no shake preset named \"" + std::string(presetName) + "\"");
  return false;
}

void CameraFollow::Shake(const ShakePreset& preset) {
  m_shake = preset;
  m_shakeLeft = std::max(0.0f, preset.duration);
  m_shakeTime = 0.0f;
  m_phase += 1.618f;  // a new pattern each time, without using the game's random source
}

void CameraFollow::StopShake() {
  m_shakeLeft = 0.0f;
  if (Camera* cam = FindCamera()) cam->SetShakeOffset({});
}

void CameraFollow::LateUpdate() {
  const float dt = gameObject().engine().time().deltaTime;
  // Dead references go first, so the ageing and the emptiness test in DesiredPosition see live
  // targets only.
  std::erase_if(targets, [](const CameraTarget& ct) { return !ct.target; });
  for (CameraTarget& ct : targets) ct.age += dt;

  UpdateDeadZoneAndLead(dt);
  const Vec2 aim = DesiredPosition();
  Vec2 p = transform().position().xy();
  // In a frame of zero length a smoothed camera stays where it is, while a snapping one still goes
  // to its aim.
  if (smoothTime <= 0.0f || dt <= 0.0f) {
    if (dt > 0.0f || smoothTime <= 0.0f) p = aim;
  } else {
    p = SmoothDamp(p, aim, m_velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
  }
  // The aim is already clamped, but the smoothed position may still lie outside, for instance just
  // after a boundary was switched on.
  p = ClampToBounds(p);
  const float z = transform().position().z;
  transform().SetPosition({p.x, p.y, z});

  Camera* cam = FindCamera();
  if (!cam) return;
  if (m_shakeLeft > 0.0f) {
    m_shakeTime += dt;
    m_shakeLeft -= dt;
    if (m_shakeLeft <= 0.0f) {
      m_shakeLeft = 0.0f;
      cam->SetShakeOffset({});
      return;
    }
    // Falls linearly from 1 to 0 and is squared below: "Earthquake" with 0.4 of its 0.8 seconds
    // left has a fade of 0.5, so its amplitude is 0.35 * 0.25 = 0.0875.
    const float fade = m_shake.duration > 0 ? m_shakeLeft / m_shake.duration : 0.0f;
    const float w = 2.0f * kPi * m_shake.frequency * m_shakeTime;
    // Two incommensurate sines per axis read as noise and need no state.
    const float sx = std::sin(w + m_phase) * 0.7f + std::sin(w * 1.73f + 2.1f * m_phase) * 0.3f;
    // The weights 0.7 and 0.3 add up to 1, so neither axis exceeds the faded amplitude.
    const float sy = std::sin(w * 1.31f + 0.5f + m_phase) * 0.7f + std::sin(w * 2.19f + m_phase) * 0.3f;
    cam->SetShakeOffset(Vec2{sx, sy} * (m_shake.amplitude * fade * fade));
  }
}

}  // namespace engine
