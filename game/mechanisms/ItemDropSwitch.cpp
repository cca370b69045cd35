/*
 * Drives a block through two independent settings: the body type decides whether it falls, and the
 * collider's trigger flag decides whether it is solid. The switch changes only the first; the ball
 * leaving and the revive event change only the second. Awake fills in unset references before it
 * uses the body.
 */
#include "game/mechanisms/ItemDropSwitch.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void ItemDropSwitch::Fields(engine::FieldVisitor& f) {
  f("rg2d", rg2d);
  f("boxCollider", boxCollider);
}

void ItemDropSwitch::Awake() {
  if (!rg2d) rg2d = GetComponent<engine::Rigidbody2D>();
  if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
  if (engine::Rigidbody2D* rb = rg2d.Get()) rb->SetBodyType(engine::RigidbodyType2D::Static);
  EventDispatcher::AddListener(gameObject().engine(), this, &ItemDropSwitch::SetUpReLife);
}

void ItemDropSwitch::OnDestroy() {
  // Undoes the registration made in Awake, so no revive event is sent to a destroyed block.
  EventDispatcher::RemoveListener(gameObject().engine(), this, &ItemDropSwitch::SetUpReLife);
}

void ItemDropSwitch::SetUpReLife(const EventStruct::ReLife&) {
  if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetTrigger(true);
}

void ItemDropSwitch::OnOff(bool On) {
  if (!On) return;
  if (engine::Rigidbody2D* rb = rg2d.Get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void ItemDropSwitch::OnTriggerExit2D(engine::Collider2D& other) {
  // Other objects leaving the block do not make it solid.
  if (BallCollider::FindOn<Ball>(other) == nullptr) return;
  if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetTrigger(false);
}

}  // namespace game
