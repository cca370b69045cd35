/*
 * Turns tagged collisions into moves of one object between two fixed places. Start records home, a
 * collision picks the side, and Move replaces the running tween with one to that side. onRight
 * remembers the side last chosen, not whether the object has arrived.
 */
#include "game/mechanisms/Lever.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void Lever::Fields(engine::FieldVisitor& f) {
  f("onRight", onRight);
  f("ob", ob);
  f("dir", dir);
  f("oldDir", oldDir);
}

void Lever::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "dir", dir);
}

void Lever::Start() {
  if (const engine::Transform* t = ob.Get()) oldDir = t->position();
}

void Lever::OnDisable() { Extentions::KillTween(tween); }
void Lever::OnDestroy() { Extentions::KillTween(tween); }

void Lever::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (other == nullptr) return;
  // The flag changes at the strike, so a second strike of the same kind during the throw does not
  // restart it, while the opposite one turns it round at once.
  if (other->CompareTag(kTagOut) && !onRight) {
    onRight = true;
    Move(true);
  }
  if (other->CompareTag(kTagHome) && onRight) {
    onRight = false;
    Move(false);
  }
}

void Lever::Move(bool out) {
  engine::Transform* t = ob.Get();
  if (t == nullptr) return;
  // Aimed from home, not from where the object stands, so a throw during the return
  // cannot carry it further out each time.
  Extentions::KillTween(tween);
  // With home x 3 and dir x 2, out is x 5, wherever the object stands now.
  tween = engine::Tweens::Move(*t, out ? oldDir + dir : oldDir, kMoveTime).SetLink(t->gameObject());
}

}  // namespace game
