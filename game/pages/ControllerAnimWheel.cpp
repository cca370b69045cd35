#include "game/pages/ControllerAnimWheel.h"

#include "engine/render/Animator.h"
#include "game/ui/DisplayObjects.h"

namespace game {

void ControllerAnimWheel::Fields(engine::FieldVisitor& f) {
  f("animator", animator);
  f("lights", lights);
  f("lstAnim", lstAnim);
}

// Routines stop with the object's disabling, so the loop starts again with each showing.
void ControllerAnimWheel::OnEnable() {
  if (!lstAnim.empty()) StartRoutine(Loop());
}

void ControllerAnimWheel::Apply(int status) {
  m_status = status;
  if (engine::Animator* a = animator.Get()) a->SetInteger("Status", status);
  if (DisplayObjects* d = lights.Get()) d->Active({status});
}

engine::Routine ControllerAnimWheel::Loop() {
  const std::vector<AnimatorIntTime> steps = lstAnim;
  for (;;) {
    for (const AnimatorIntTime& step : steps) {
      Apply(step.Status());
      // A step of no time still yields, so a list of zeros cannot hang the frame.
      if (step.Time() > 0.0f)
        co_await engine::WaitForSeconds(step.Time());
      else
        co_await engine::NextFrame{};
    }
  }
}

}  // namespace game
