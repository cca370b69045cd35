/*
 * Leads the ball through the exit in two stages that share one entry point, TriggerBall. The first
 * contact swaps the two colliders, swings the doors and starts the portal animation; a contact
 * after that draws the ball in, shrinks it and reports the win. Awake sets up the closed state
 * that this depends on, with the opening collider on and the finishing one off. The running tweens
 * are kept in handles so that OnDestroy can stop them.
 */
#include "game/objects/GateCS.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/AnimationController.h"
#include "game/ball/Ball.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

void GateCS::Fields(engine::FieldVisitor& f) {
  f("anim", anim);
  f("obj_Left", obj_Left);
  f("obj_Right", obj_Right);
  f("col_Open", col_Open);
  f("col_Finish", col_Finish);
  f("soundOpen", soundOpen);
  f("openAnimation", openAnimation);
}

void GateCS::Awake() {
  if (AnimationController* a = anim.Get()) a->TurnOn(false);
  if (auto* c = col_Open.Get()) c->SetEnabled(true);
  if (auto* c = col_Finish.Get()) c->SetEnabled(false);
}

void GateCS::OnDestroy() {
  Extentions::KillTween(tween);
  Extentions::KillTween(m_left);
  Extentions::KillTween(m_right);
  Extentions::KillTween(m_move);
  Extentions::KillTween(m_turn);
}

// The finish collider's enabled flag is itself the open state, so a gate without that collider
// reads as closed.
bool GateCS::IsOpen() const {
  const auto* c = col_Finish.Get();
  return c != nullptr && c->enabled();
}

void GateCS::TriggerBall(Ball& ball) {
  if (!IsOpen())
    Open();
  else
    Finish(ball);
}

void GateCS::Open() {
  if (auto* c = col_Open.Get()) c->SetEnabled(false);
  if (auto* c = col_Finish.Get()) c->SetEnabled(true);
  if (AnimationController* a = anim.Get()) {
    a->TurnOn(true);
    a->SetAnim(0, openAnimation, false);
  }
  PlayClip(gameObject().engine(), soundOpen);
  if (engine::GameObject* l = obj_Left.Get())
    m_left = engine::Tweens::Rotate(l->transform(), {0.0f, 70.0f, 0.0f}, kDoorTime)
                 .SetEase(engine::Ease::Linear)
                 .SetLink(*l);
  if (engine::GameObject* r = obj_Right.Get())
    m_right = engine::Tweens::Rotate(r->transform(), {0.0f, -70.0f, 0.0f}, kDoorTime)
                  .SetEase(engine::Ease::Linear)
                  .SetLink(*r);
}

void GateCS::Finish(Ball& ball) {
  if (m_finishing) return;  // one win per gate
  m_finishing = true;
  ball.SetUpBallWin();
  engine::Transform& bt = ball.transform();
  // Without an anim reference the ball is drawn to the gate's own position.
  const engine::Vec3 to = anim ? anim->transform().position() : transform().position();
  m_turn = engine::Tweens::Rotate(bt, {0.0f, 0.0f, 0.0f}, kDrawTime).SetLink(ball.gameObject());
  // The ball keeps its own z; just x and y head for the portal.
  m_move = engine::Tweens::Move(bt, {to.x, to.y, bt.position().z}, kDrawTime).SetLink(ball.gameObject());
  Extentions::KillTween(tween);
  engine::Ref<Ball> ref(&ball);
  // The shrink starts after 2 s and lasts 1 s, so by these constants it ends together with the 3 s
  // draw.
  tween = engine::Tweens::DelayedCall(
      gameObject().engine(), kShrinkDelay,
      [this, ref] {
        Ball* b = ref.Get();
        if (b == nullptr) return;
        // Storing the shrink in the same handle lets OnDestroy stop whichever step is pending, the
        // wait or the shrink.
        tween = engine::Tweens::Scale(b->transform(), engine::Vec3{0.0f, 0.0f, 0.0f}, kShrinkTime)
                    .SetLink(b->gameObject())
                    .OnComplete([e = &gameObject().engine()] {
                      EventDispatcher::Dispatch(*e, EventStruct::EventInGame(StatusInGame::WinGame, 1));
                    });
      },
      true);
  tween.SetLink(gameObject());
}

}  // namespace game
