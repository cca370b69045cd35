#pragma once
/// The blinking lights round the wheel: a loop through `lstAnim`, each entry setting the
/// "Status" of the lights for its `time` seconds. The status drives an `Animator` when there is
/// one, and picks the variant of `lights` (a `DisplayObjects`: one lit pattern per status)
/// when there is one, so the ring also blinks on a canvas.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class DisplayObjects;

/// One step of the lights: a status held for `time` seconds.
struct AnimatorIntTime {
  int status = 0;
  float time = 1.0f;
  int Status() const { return status; }
  float Time() const { return time; }
  void Fields(engine::FieldVisitor& f) {
    f("status", status);
    f("time", time);
  }
};

class ControllerAnimWheel : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<DisplayObjects> lights;
  std::vector<AnimatorIntTime> lstAnim;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnable() override;
  /// The status shown now (-1 before the first step).
  int CurrentStatus() const { return m_status; }

 private:
  engine::Routine Loop();
  void Apply(int status);
  int m_status = -1;
};

}  // namespace game
