/*
 * Runs a looping coroutine from Start that alternates a MoveVelocity drive with free fall. The
 * body type is the shared state: kinematic through the rests and the drive, dynamic for the fall,
 * and set back at the top of the loop. With the default times one round takes 2 + 2 + 2 + 2 = 8
 * seconds.
 */
#include "game/mechanisms/ElevatorVelocity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"
#include "game/mechanisms/MoveVelocity.h"

namespace game {

void ElevatorVelocity::Fields(engine::FieldVisitor& f) {
  f("moveVelocity", moveVelocity);
  f("time", time);
  f("timeDrop", timeDrop);
  f("lstRg2D", lstRg2D);
}

void ElevatorVelocity::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Positive(out, "time", time);
  FieldChecks::Positive(out, "timeDrop", timeDrop);
}

void ElevatorVelocity::Awake() {
  if (!moveVelocity) moveVelocity = GetComponent<MoveVelocity>();
}

void ElevatorVelocity::Start() { StartRoutine(Cycle()); }

void ElevatorVelocity::ClearVelocities() {
  for (const engine::Ref<engine::Rigidbody2D>& ref : lstRg2D)
    if (engine::Rigidbody2D* rb = ref.Get()) rb->SetVelocity({0.0f, 0.0f});
}

engine::Routine ElevatorVelocity::Cycle() {
  for (;;) {
    MoveVelocity* mv = moveVelocity.Get();
    engine::Rigidbody2D* body = mv ? mv->Rigi2D() : nullptr;
    // Without a drive or a body the routine ends for good; the loop does not wait for one to
    // appear.
    if (body == nullptr) co_return;
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    ClearVelocities();
    co_await engine::WaitForSecondsRealtime(kRest);
    // The Ref is resolved again after each wait, since the drive may have been destroyed
    // meanwhile.
    if (MoveVelocity* m = moveVelocity.Get()) m->MoveForward();
    co_await engine::WaitForSecondsRealtime(time);
    if (MoveVelocity* m = moveVelocity.Get()) m->Stop();
    ClearVelocities();
    co_await engine::WaitForSecondsRealtime(kRest);
    if (MoveVelocity* m = moveVelocity.Get())
      if (engine::Rigidbody2D* rb = m->Rigi2D()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    co_await engine::WaitForSecondsRealtime(timeDrop);
  }
}

}  // namespace game
