#pragma once
/// Moves the camera on the same object after the targets have moved (LateUpdate): towards
/// the influence-weighted centre of its targets, smoothly, kept inside optional world
/// boundaries, plus a shake chosen by preset name. The shake only offsets the view
/// (`Camera::SetShakeOffset`), so when it ends the camera is exactly where following put it.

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

 private:
  Camera* FindCamera();
  Vec2 ClampToBounds(Vec2 p) const;
  Vec2 m_velocity{};
  ShakePreset m_shake{};
  float m_shakeLeft = 0.0f;
  float m_shakeTime = 0.0f;
  float m_phase = 0.0f;
};

/// The presets every camera follow starts with.
std::vector<ShakePreset> DefaultShakePresets();

}  // namespace engine
