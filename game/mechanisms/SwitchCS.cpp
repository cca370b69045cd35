#include "game/mechanisms/SwitchCS.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"

namespace game {

void SwitchCS::Fields(engine::FieldVisitor& f) {
  SwitchBase::Fields(f);
  f("knot", knot);
  f("clipSound", clipSound);
  f("amountObjPress", amountObjPress);
}

void SwitchCS::OnEnable() {
  // While disabled the plate heard no exits: count afresh. What still lies on it enters
  // again at the next step; a plate left down with nothing on it rises then.
  amountObjPress = 0;
  if (status) StartRoutine(SettleAfterEnable());
}

void SwitchCS::Start() { amountObjPress = 0; }

void SwitchCS::OnDisable() { Extentions::KillTween(tween); }
void SwitchCS::OnDestroy() { Extentions::KillTween(tween); }

engine::Routine SwitchCS::SettleAfterEnable() {
  engine::Engine& e = gameObject().engine();
  const std::uint64_t step = e.time().fixedStepCount;
  // Contacts are delivered after a step: wait for one to have run.
  co_await engine::WaitUntil([&e, step] { return e.time().fixedStepCount > step; });
  if (status && amountObjPress == 0) Release();
}

void SwitchCS::OnTriggerEnter2D(engine::Collider2D&) {
  const bool wasOn = status;
  ++amountObjPress;
  if (wasOn) return;
  Press();
}

void SwitchCS::OnTriggerExit2D(engine::Collider2D&) {
  const int n = amountObjPress;
  amountObjPress = n > 0 ? n - 1 : 0;
  if (n != 1) return;  // something is still on the plate (or the count was already 0)
  Release();
}

void SwitchCS::Press() {
  status = true;
  PlayClip(gameObject().engine(), clipSound);
  MoveKnot(kPressedY, true);
}

void SwitchCS::Release() {
  status = false;
  MoveKnot(0.0f, false);
}

void SwitchCS::MoveKnot(float y, bool On) {
  Extentions::KillTween(tween);  // a cancelled move does not switch anything
  engine::Transform* k = knot.Get();
  if (k == nullptr) {
    TurnOn(On);
    return;
  }
  const engine::Vec3 p = k->localPosition();
  tween =
      engine::Tweens::MoveLocal(*k, {p.x, y, p.z}, kPressTime).SetLink(gameObject()).OnComplete([this, On] {
        TurnOn(On);
      });
}

}  // namespace game
