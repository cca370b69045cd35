#pragma once
/// The skin page: every ball of the catalogue in a recycled grid of three per row, and the
/// selected ball large beside it (`SkinBallView`) with what can be done with it: use, buy or
/// try. The selection is kept between openings of one visit; every change of the ball in use
/// (`ChangeBall`) redraws the cells' marks.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RecycledList.h"
#include "game/data/ItemData.h"
#include "game/frame/EventStruct.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class SkinBallView;
class SkinCell;

class SkinPage : public PageBase, public engine::IRecycledListSource {
 public:
  /// Balls in a row.
  static constexpr int kPerRow = 3;
  /// Height of a row, canvas units.
  static constexpr float kRowSize = 260.0f;
  /// Real seconds before the first cell is selected when no cell showed the selected ball.
  static constexpr float kSelectDelay = 0.2f;

  engine::Ref<engine::Button> btn_Close;
  engine::Ref<game::SkinBallView> ballview;
  engine::Ref<engine::RecycledList> myScroller;
  /// The row the list makes; empty: the list's own template.
  engine::TemplateRef groupSkinView;
  engine::Ref<game::SkinCell> curSkinCellSelect;
  /// The selected ball (kept between openings).
  game::ItemID curItemID = game::ItemID::None;
  std::vector<ItemData> lstBallShop;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Lists the catalogue's balls again and selects the kept ball (else the first).
  void Show() override;
  /// `cell` becomes the selected one; the large view shows its ball.
  void OnSelect(SkinCell* cell);
  void ChangeBallUse(const EventStruct::ChangeBall& e);

  /// Rows for `balls` balls.
  static int RowCount(int balls) { return (balls + kPerRow - 1) / kPerRow; }

  int GetNumberOfCells(engine::RecycledList& list) override;
  float GetCellViewSize(engine::RecycledList& list, int dataIndex) override;
  engine::GameObject* GetCellView(engine::RecycledList& list, int dataIndex) override;

 private:
  void SelectFirst();
  ButtonClicks m_clicks;
  engine::TweenHandle m_delayed;
};

}  // namespace game
