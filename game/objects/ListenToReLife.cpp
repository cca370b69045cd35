/*
 * Takes a snapshot of the object's pose and body type in Awake and writes it back whenever ReLife
 * is dispatched, until OnDestroy removes the listener.
 */
#include "game/objects/ListenToReLife.h"

#include "game/frame/EventDispatcher.h"

namespace game {

void ListenToReLife::Fields(engine::FieldVisitor& f) { f("ResetWhenActive", ResetWhenActive); }

void ListenToReLife::Awake() {
  root_Position = transform().position();
  root_Rotation = transform().eulerAngles();
  rg2D.Reset(gameObject().GetComponent<engine::Rigidbody2D>());
  if (rg2D) root_BodyType = rg2D->bodyType();
  // Registered for the object's whole life: an object switched off must still hear it.
  EventDispatcher::AddListener(gameObject().engine(), this, &ListenToReLife::SetUpReLife);
}

void ListenToReLife::OnDestroy() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &ListenToReLife::SetUpReLife);
}

void ListenToReLife::SetUpReLife(const EventStruct::ReLife&) {
  // An object that was switched off passes this test whatever the flag says; an active one needs
  // ResetWhenActive.
  if (gameObject().activeInHierarchy() && !ResetWhenActive) return;
  // The saved x and y return, but z is set to 0 whatever it was at Awake.
  transform().SetPosition({root_Position.x, root_Position.y, 0.0f});
  transform().SetEulerAngles(root_Rotation);
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->SetBodyType(root_BodyType);
  gameObject().SetActive(true);
}

}  // namespace game
