/*
 * Turns markers entering the trigger into switch calls by their object names, and holds the
 * detector at the local position taken in Awake.
 */
#include "game/mechanisms/SwitchDrag.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/PlayClip.h"

namespace game {

void SwitchDrag::Fields(engine::FieldVisitor& f) {
  SwitchBase::Fields(f);
  f("clipSound", clipSound);
}

void SwitchDrag::Awake() { m_home = transform().localPosition(); }

void SwitchDrag::Update() {
  // The position compared is local, so the detector still follows its parent.
  if (transform().localPosition() != m_home) transform().SetLocalPosition(m_home);
}

void SwitchDrag::OnTriggerEnter2D(engine::Collider2D& other) {
  const std::string& name = other.gameObject().name();
  if (name == kMarkerOn) {
    status = true;
    TurnOn(true);
  } else if (name == kMarkerOff) {
    status = false;
    TurnOn(false);
  } else if (name == kMarkerSound) {
    PlayClip(gameObject().engine(), clipSound);
  }
}

// Overrides the base handler, which would switch off as soon as anything left.
void SwitchDrag::OnTriggerExit2D(engine::Collider2D&) {}

}  // namespace game
