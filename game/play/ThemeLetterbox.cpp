#include "game/play/ThemeLetterbox.h"

#include "engine/render/Camera.h"
#include "game/play/GameManager.h"

namespace game {

void ThemeLetterbox::Fields(engine::FieldVisitor& f) {
  f("grassField", grassField);
  f("factory", factory);
}

engine::Color ThemeLetterbox::ColorOf(game::Theme theme) const {
  return theme == game::Theme::Factory ? factory : grassField;
}

void ThemeLetterbox::LateUpdate() {
  engine::Camera* cam = GetComponent<engine::Camera>();
  const GameManager* gm = GameManager::Existing();
  if (cam == nullptr || gm == nullptr) return;
  // The level being played, else the theme about to be (a level still being built).
  cam->letterboxColor = ColorOf(gm->CurMap ? gm->CurMap->Theme() : gm->CurTheme);
}

}  // namespace game
