#pragma once
/// The theme tabs of the level page: one `LevelReviewShow` per theme, one of them selected.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class LevelPage;
class LevelReviewShow;

class levelReview : public engine::Component {
 public:
  std::vector<engine::Ref<game::LevelReviewShow>> lstShow;
  engine::Ref<game::LevelPage> levelPage;
  /// The selected tab.
  engine::Ref<game::LevelReviewShow> curShow;

  void Fields(engine::FieldVisitor& f) override;

  /// Stores the page and makes every tab answer to this row.
  void Init(LevelPage* page);
  /// Every tab shows its theme's progress; the current theme's tab is selected.
  void Show();
  /// `tab` becomes the selected one; the one selected before loses its highlight.
  void OnSelect(LevelReviewShow* tab);
  /// Selects the tab of the current theme again (a locked tab was refused).
  void SelectCurrentTheme();
};

}  // namespace game
