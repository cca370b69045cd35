/*
 * Slides an object between two heights measured from the one recorded in Start.
 */
#include "game/mechanisms/MoveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void MoveObject::Fields(engine::FieldVisitor& f) {
  f("ob", ob);
  f("dirY", dirY);
}

void MoveObject::Start() {
  if (!ob) ob = &transform();
  dirY = ob->position().y;
}

void MoveObject::OnDisable() { Extentions::KillTween(tween); }
void MoveObject::OnDestroy() { Extentions::KillTween(tween); }

void MoveObject::Switch(bool u) {
  engine::Transform* t = ob.Get();
  if (t == nullptr) return;
  Extentions::KillTween(tween);
  const engine::Vec3 p = t->position();
  // The goal is absolute, so lowering twice does not add up: with dirY 5, down is 4 each time. x
  // and z are held at their values from the start of the move.
  tween = engine::Tweens::Move(*t, {p.x, u ? dirY : dirY - kDrop, p.z}, kMoveTime).SetLink(t->gameObject());
}

}  // namespace game
