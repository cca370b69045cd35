/*
 * Brings a boss in through three chained steps: Show places it and shrinks its figure, Grow scales
 * the figure up, and Release frees the body and closes the portal. The end of the opening clip
 * leads to Grow, and a delayed call leads to Release. Show stores the boss, and the later steps
 * look it up again, so they skip one that has gone.
 */
#include "game/bosses/GateBoss.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/ball/AnimationController.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossBase.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void GateBoss::Fields(engine::FieldVisitor& f) {
  f("animCtr", animCtr);
  f("anim_Start", anim_Start);
  f("anim_Loop", anim_Loop);
  f("anim_End", anim_End);
  f("timeDisPlay", timeDisPlay);
  f("soundDisplay", soundDisplay);
}

void GateBoss::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "timeDisPlay", timeDisPlay, "seconds");
}

void GateBoss::Awake() {
  if (AnimationController* a = animCtr.Get()) a->TurnOn(false);
}

// Stops both the growth and the pending Release.
void GateBoss::OnDisable() {
  Extentions::KillTween(tween);
  Extentions::KillTween(m_grow);
}
void GateBoss::OnDestroy() {
  Extentions::KillTween(tween);
  Extentions::KillTween(m_grow);
}

// Gives null as soon as a link from boss to figure is missing; callers then skip the scaling.
engine::Transform* GateBoss::BossFigure() const {
  const BossBase* b = boss.Get();
  const BossAnimBase* a = b ? b->BossAnim() : nullptr;
  engine::FigureRenderer* fig = a ? a->Skeleton() : nullptr;
  return fig ? &fig->transform() : nullptr;
}

void GateBoss::ShowBoss(engine::GameObject& bossObject) {
  if (BossBase* b = bossObject.GetComponent<BossBase>()) Show(*b);
}

void GateBoss::Show(BossBase& b) {
  // A second show during an entrance starts it over.
  Extentions::KillTween(tween);
  Extentions::KillTween(m_grow);
  boss = &b;
  if (engine::Transform* fig = BossFigure()) {
    // A show during an entrance keeps the scale the figure was made with.
    if (!m_showing) m_figureScale = fig->localScale();
    // Only x and y shrink; z keeps its stored value.
    fig->SetLocalScale({0.0f, 0.0f, m_figureScale.z});
  }
  m_showing = true;
  engine::Rigidbody2D* body = b.rg2D.Get();
  // Static keeps gravity from pulling the boss down while it grows.
  if (b.GetEnemyMove() != nullptr && body != nullptr) body->SetBodyType(engine::RigidbodyType2D::Static);
  b.transform().SetPosition(kShowPosition);
  // The body is moved along with the transform so that physics and picture start from the same
  // place.
  if (body != nullptr) body->SetPosition(kShowPosition.xy());
  transform().SetPosition(kShowPosition);
  PlayClip(gameObject().engine(), soundDisplay);
  AnimationController* a = animCtr.Get();
  // Without a portal there is no opening clip to wait for, so growth starts immediately.
  if (a == nullptr) {
    Grow();
    return;
  }
  a->TurnOn(true);
  engine::Ref<GateBoss> self = this;
  a->SetAnim(0, anim_Start, false, [self] {
    if (GateBoss* g = self.Get()) g->Grow();
  });
}

// The scaling and the delay share timeDisPlay, so Release comes when the figure reaches full size.
// The delay runs even without a figure, so the body is still freed.
void GateBoss::Grow() {
  if (engine::Transform* fig = BossFigure()) m_grow = engine::Tweens::Scale(*fig, m_figureScale, timeDisPlay);
  if (AnimationController* a = animCtr.Get()) a->SetAnim(0, anim_Loop, true);
  engine::Ref<GateBoss> self = this;
  tween = engine::Tweens::DelayedCall(gameObject().engine(), timeDisPlay, [self] {
            if (GateBoss* g = self.Get()) g->Release();
          }).SetLink(gameObject());
}

void GateBoss::Release() {
  // From here the next Show may record the figure's scale anew.
  m_showing = false;
  BossBase* b = boss.Get();
  // The same mover test as in Show, so a body that was left alone there is not made dynamic here.
  if (b != nullptr && b->GetEnemyMove() != nullptr)
    if (engine::Rigidbody2D* body = b->rg2D.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (AnimationController* a = animCtr.Get()) {
    engine::Ref<AnimationController> portal = a;
    a->SetAnim(0, anim_End, false, [portal] {
      if (AnimationController* p = portal.Get()) p->TurnOn(false);
    });
  }
}

}  // namespace game
