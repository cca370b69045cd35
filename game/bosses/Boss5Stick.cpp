/*
 * Chains two tweens, up and back down, through the one handle `tween`, so disabling or destroying
 * the spike stops whichever leg is running.
 */
#include "game/bosses/Boss5Stick.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ball/Ball.h"
#include "game/frame/Extentions.h"

namespace game {

void Boss5Stick::OnDisable() { Extentions::KillTween(tween); }
void Boss5Stick::OnDestroy() { Extentions::KillTween(tween); }

void Boss5Stick::CollisionBall(Ball& ball) { ball.GetAttack(1, true); }

void Boss5Stick::Move() {
  // An unfinished thrust must stop before the root is read. From a root at y 1 the spike rises to
  // 3 and returns to 1, 1.2 s in all.
  Extentions::KillTween(tween);
  posRoot = transform().position().xy();
  posTarget = posRoot + engine::Vec2{0.0f, kRise};
  engine::Transform& t = transform();
  const float z = t.position().z;
  engine::Ref<Boss5Stick> self = this;
  tween = engine::Tweens::Move(t, {posTarget.x, posTarget.y, z}, kUpSeconds).OnComplete([self, z] {
    Boss5Stick* s = self.Get();
    if (s == nullptr) return;
    // The handle now holds the way down.
    s->tween = engine::Tweens::Move(s->transform(), {s->posRoot.x, s->posRoot.y, z}, kDownSeconds)
                   .OnComplete([self] {
                     if (Boss5Stick* s = self.Get()) s->gameObject().SetActive(false);
                   });
  });
}

}  // namespace game
