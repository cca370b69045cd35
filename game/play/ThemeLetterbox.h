#pragma once
/// On the in-game camera: gives the bands around the game's area (a window narrower than 4:3
/// or wider than 21:9) the colour of the level's theme, so a letterboxed level sits in a
/// frame of its own world rather than in black.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "game/data/Theme.h"

namespace game {

class ThemeLetterbox : public engine::Component {
 public:
  engine::Color grassField{0.18f, 0.43f, 0.16f, 1.0f};
  engine::Color factory{0.13f, 0.19f, 0.29f, 1.0f};

  void Fields(engine::FieldVisitor& f) override;
  void LateUpdate() override;
  /// The band colour of a theme.
  engine::Color ColorOf(game::Theme theme) const;
};

}  // namespace game
