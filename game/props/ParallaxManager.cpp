/*
 * Chooses the layer set for the level's theme, moves the whole background to the camera and
 * collects the chosen set's layers. All of it happens once, in `Start`.
 */
#include "game/props/ParallaxManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/data/Theme.h"
#include "game/play/Map.h"
#include "game/props/ParallaxBackground.h"

namespace game {

void ParallaxManager::Fields(engine::FieldVisitor& f) {
  f("lstBG", lstBG);
  f("grassField", grassField);
  f("factory", factory);
  f("lastCameraPosition", lastCameraPosition);
  f("deltaMovement", deltaMovement);
}

void ParallaxManager::Start() {
  const Map* map = GetComponentInParent<Map>();
  const bool isFactory = map != nullptr && map->Theme() == Theme::Factory;
  engine::GameObject* keep = isFactory ? factory.Get() : grassField.Get();
  engine::GameObject* drop = isFactory ? grassField.Get() : factory.Get();
  // If both fields name the same object, it is not switched off just to be switched on again.
  if (drop != nullptr && drop != keep) drop->SetActive(false);
  if (keep != nullptr) keep->SetActive(true);

  if (const engine::Camera* cam = engine::Camera::main(gameObject().engine())) {
    lastCameraPosition = cam->transform().position();
    engine::Transform& t = transform();
    // Only x and y follow the camera; z stays, so the background keeps its depth.
    t.SetPosition({lastCameraPosition.x, lastCameraPosition.y, t.position().z});
  }
  // A list filled in beforehand wins. Otherwise only direct children of the kept set are searched,
  // not deeper ones.
  if (lstBG.empty() && keep != nullptr) {
    for (engine::Transform* child : keep->transform().children())
      if (auto* bg = child->gameObject().GetComponent<ParallaxBackground>()) lstBG.emplace_back(bg);
  }
}

}  // namespace game
