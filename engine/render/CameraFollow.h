#pragma once
/// Moves the camera on the same object after the targets have moved (LateUpdate): towards
/// the influence-weighted centre of its targets, smoothly, kept inside optional world
/// boundaries, plus a shake chosen by preset name. The shake only offsets the view
/// (`Camera::SetShakeOffset`), so when it ends the camera is exactly where following put it.
///
/// Two optional refinements for a platformer (both off by default):
///  - a vertical dead zone: the followed height holds while the centre stays within
///    `deadZoneAbove` above and `deadZoneBelow` below it, so a hop does not move the ground
///    line on screen; once the targets rest vertically (a quarter of a second barely moving
///    up or down) the held height eases to them at
///    `deadZoneRecenter` units a second (landing on a higher step brings the view along);
///  - a look-ahead: the view leads the targets by `lookAhead` units in the direction they
///    travel (set by moving faster than `lookAheadMinSpeed`, kept while slower), swinging over
///    about `lookAheadSmoothTime` seconds, so what lies ahead shows before the ball gets there.
/// Both only move the view; nothing in the world reads them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

/// One followed transform.
struct CameraTarget {
  Ref<Transform> target;
  float influenceX = 1.0f;       ///< weight of the target in the horizontal centre, >= 0
  float influenceY = 1.0f;       ///< weight in the vertical centre, >= 0
  Vec2 offset{};                 ///< added to the target's position, world units
  float transitionDuration = 0;  ///< seconds over which the influence grows from 0
  float age = 0;                 ///< seconds since it was added (runtime)
  void Fields(FieldVisitor& f);
};

/// A named shake: the view jitters by up to `amplitude` world units, `frequency` times a
/// second, fading to nothing over `duration` seconds.
struct ShakePreset {
  std::string name;
  float amplitude = 0.3f;   ///< world units, at the start
  float frequency = 20.0f;  ///< jitters per second
  float duration = 0.5f;    ///< seconds
  float rotation = 0.0f;    ///< reserved: degrees of roll (not drawn by the 2D camera)
  void Fields(FieldVisitor& f);
};

class CameraFollow : public Component {
 public:
  std::vector<CameraTarget> targets;
  /// Seconds to cover most of the way to the target centre (0: snap).
  float smoothTime = 0.15f;
  /// Added to the target centre, world units.
  Vec2 offset{0.0f, 1.0f};
  /// Follow only horizontally/vertically when the other is off.
  bool followHorizontal = true;
  bool followVertical = true;
  /// Boundaries on the view's edges (not its centre), world x / y.
  bool useRightBoundary = false;
  float rightBoundary = 0.0f;
  bool useLeftBoundary = false;
  float leftBoundary = 0.0f;
  bool useBottomBoundary = false;
  float bottomBoundary = 0.0f;
  bool useTopBoundary = false;
  float topBoundary = 0.0f;
  /// Presets by name; "Earthquake", "Light" and "Heavy" exist unless the data replaces them.
  std::vector<ShakePreset> shakePresets;
  /// Vertical dead zone around the held height, world units (0: follow exactly).
  float deadZoneAbove = 0.0f;
  float deadZoneBelow = 0.0f;
  /// World units a second the held height moves towards targets at rest (0: never).
  float deadZoneRecenter = 0.0f;
  /// Horizontal lead in the direction of travel, world units (0: none).
  float lookAhead = 0.0f;
  /// Seconds for the lead to swing to a new direction.
  float lookAheadSmoothTime = 0.5f;
  /// World units a second the targets must move to set the direction.
  float lookAheadMinSpeed = 1.0f;

  CameraFollow();
  void Fields(FieldVisitor& f) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  /// Adds a target (null is ignored; a transform already followed is updated instead).
  void AddTarget(Transform* t, float influenceX = 1.0f, float influenceY = 1.0f, float duration = 0.0f,
                 Vec2 targetOffset = {});
  void RemoveTarget(Transform* t);
  void RemoveAllTargets();
  /// Sets and switches on the right boundary: the view's right edge never passes world x.
  void SetRightBoundary(float x);
  /// Starts the named preset; false (and a warning) for an unknown name.
  bool Shake(std::string_view presetName);
  void Shake(const ShakePreset& preset);
  void StopShake();
  bool isShaking() const { return m_shakeLeft > 0.0f; }
  /// Jumps straight to the target centre (after a level load or a revive).
  void CenterOnTargets();
  /// Where following aims this frame, boundaries applied, world units.
  Vec2 DesiredPosition() const;
  /// The influence-weighted centre of the targets plus `offset` (no dead zone, lead or
  /// boundary); the camera's own position on an axis without targets.
  Vec2 TargetCentre() const;
  /// The lead now, world units (negative: to the left).
  float lead() const { return m_lead; }

 private:
  Camera* FindCamera();
  Vec2 ClampToBounds(Vec2 p) const;
  /// Advances the held height and the lead by one frame of `dt` seconds.
  void UpdateDeadZoneAndLead(float dt);
  Vec2 m_velocity{};
  bool m_tracking = false;  // m_last and m_heldY hold a target centre
  Vec2 m_last{};
  float m_heldY = 0.0f;
  float m_restTime = 0.0f;  // seconds the targets have been still vertically
  float m_lead = 0.0f, m_leadVelocity = 0.0f, m_direction = 0.0f;
  ShakePreset m_shake{};
  float m_shakeLeft = 0.0f;
  float m_shakeTime = 0.0f;
  float m_phase = 0.0f;
};

/// The presets every camera follow starts with.
std::vector<ShakePreset> DefaultShakePresets();

}  // namespace engine
