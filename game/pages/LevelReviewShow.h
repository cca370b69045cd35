#pragma once
/// One theme tab of the level page: the theme's picture and name, its progress ("won/total")
/// and a lock while the theme is not opened. Choosing an opened tab lists its levels; a
/// locked one says "Theme not opened yet" and the tab of the current theme stays selected.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/Theme.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class levelReview;
struct ThemeSave;

class LevelReviewShow : public engine::Component {
 public:
  game::Theme theme = game::Theme::GrassField;
  /// The selection highlight.
  engine::Ref<engine::GameObject> bg_Select;
  /// The lock, while the theme is not opened.
  engine::Ref<engine::GameObject> objLock;
  /// "won/total".
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Button> btn_Select;
  engine::Ref<game::levelReview> lvlReview;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// The player's progress in `theme`; null while the theme is not opened.
  game::ThemeSave* themeSave() const;

  void Init(levelReview* review) { lvlReview = review; }
  /// Lock, progress, and the highlight when `theme` is the current theme.
  void Show();
  /// A click (`on` true): selects an opened theme, refuses a locked one with a notice.
  void OnSelect(bool on);
  /// Only the highlight.
  void Highlight(bool on);

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
