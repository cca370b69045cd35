#pragma once
/// Level selection: a row of theme tabs (`levelReview`) over a horizontal recycled list of the
/// current theme's levels, two to a cell (`GroupLevel`), with arrows that scroll by one cell.
/// It covers the home page while open. A click on an open level makes it the current level
/// and starts it for a heart; a locked level does nothing. Choosing another opened theme
/// rebuilds the list for that theme.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecycledList.h"
#include "game/data/LevelsTheme.h"
#include "game/data/Theme.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class levelReview;

class LevelPage : public PageBase, public engine::IRecycledListSource {
 public:
  /// Real seconds from showing to scrolling to the current level.
  static constexpr float kScrollDelay = 0.2f;
  /// Seconds of an arrow's scroll.
  static constexpr float kArrowTime = 0.2f;

  engine::Ref<engine::Button> btn_Close;
  /// The list of level cells, on a horizontal scroll view.
  engine::Ref<engine::RecycledList> myScroller;
  /// The cell the list makes (two level buttons); empty: the list's own template.
  engine::TemplateRef groupLevel;
  engine::Ref<game::levelReview> levelReview;
  engine::Ref<engine::Button> btn_Left;
  engine::Ref<engine::Button> btn_Right;
  /// Width of one cell, canvas units.
  float sizeWithCell = 200.0f;
  game::Theme theme = game::Theme::GrassField;
  std::vector<LevelEntry> lstMap;
  engine::TweenHandle tween;
  /// One cell's share of the list's scroll range (0 with fewer than two cells).
  float percentOneCell = 0.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Rebuilds tabs and list from the saved progress, hides the home page and scrolls to the
  /// current level.
  void Show() override;
  /// Scrolls one cell right or left (clamped to the ends).
  void MovePosition(bool IsRight);
  /// Scrolls, shortly after showing, so the current level's cell is in view.
  void MovePositionLevelShow();
  void OnClose();
  /// The current theme changed (an opened tab was chosen): list its levels.
  void ShowTheme();

  /// Cells for `levels` levels (two to a cell).
  static int CellCount(int levels) { return (levels + 1) / 2; }
  /// One cell's share of the scroll range for `cells` cells: 0 below two cells.
  static float PercentOneCell(int cells) { return cells > 1 ? 1.0f / static_cast<float>(cells - 1) : 0.0f; }
  /// Where the list scrolls to show `level`, 0..1.
  static float ScrollFor(int level, float percentOneCell);

  int GetNumberOfCells(engine::RecycledList& list) override;
  float GetCellViewSize(engine::RecycledList& list, int dataIndex) override;
  engine::GameObject* GetCellView(engine::RecycledList& list, int dataIndex) override;

 private:
  void BuildList();
  void SetHomeActive(bool active);
  ButtonClicks m_clicks;
  engine::TweenHandle m_delayed;
};

}  // namespace game
