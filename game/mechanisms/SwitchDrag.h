#pragma once
/// The detector of a slide switch: the handle the ball pushes along the rail carries small
/// marker triggers named "On", "Off" and "Sound"; as one passes through the detector the
/// switch turns on, turns off or plays its sound. Leaving does nothing, so the position
/// follows the last marker that passed. The detector stays where the level put it: every
/// frame its local position is set back to where it was made.
#include <string>

#include "engine/core/Math.h"
#include "game/mechanisms/SwitchBase.h"

namespace game {

class SwitchDrag : public SwitchBase {
 public:
  /// Names of the handle's marker objects.
  static constexpr const char* kMarkerOn = "On";
  static constexpr const char* kMarkerOff = "Off";
  static constexpr const char* kMarkerSound = "Sound";

  /// Played once each time the "Sound" marker passes.
  std::string clipSound;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::Vec3 m_home{};
};

}  // namespace game
