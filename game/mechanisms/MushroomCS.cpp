/*
 * Launches a tagged body by clearing its vertical speed and then adding the impulse.
 */
#include "game/mechanisms/MushroomCS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MushroomCS::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Finite(problems, "impulse", impulse);
}

void MushroomCS::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine::Rigidbody2D* rb = other.attachedRigidbody();
  if (rb == nullptr) return;
  // Without this a fall at -10 would eat into the launch: for 1 kg, 32 would give only 22 upward.
  rb->SetVelocity({rb->velocity().x, 0.0f});
  rb->AddForce({0.0f, impulse}, engine::ForceMode2D::Impulse);
}

}  // namespace game
