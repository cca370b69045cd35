/*
 * Finds the crate's body when made and writes `drag` to it whenever water enters the trigger;
 * without a body, nothing happens.
 */
#include "game/props/BoxWater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void BoxWater::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::NotNegative(out, "drag", drag);
}

void BoxWater::Awake() {
  // A body already set in the fields is kept.
  if (!rg2d) rg2d = GetComponent<engine::Rigidbody2D>();
}

void BoxWater::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Water")) return;
  if (engine::Rigidbody2D* rb = rg2d.Get()) rb->SetLinearDrag(drag);
}

}  // namespace game
