/*
 * Feeds the ball catalogue to a recycled list in rows and keeps track of the selected ball. The
 * selection is held twice: `curItemID` survives scrolling and reopening, while `curSkinCellSelect`
 * is the cell that reported it. Opening reloads the list and lets the cell with the kept ball
 * select itself; if none does, a delayed call picks the first ball. Each selection is passed to
 * the large view, and a change of the ball in use refreshes both.
 */
#include "game/pages/SkinPage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/pages/GroupSkinView.h"
#include "game/pages/SkinBallView.h"
#include "game/pages/SkinCell.h"

namespace game {

void SkinPage::Fields(engine::FieldVisitor& f) {
  f("btn_Close", btn_Close);
  f("ballview", ballview);
  f("myScroller", myScroller);
  f("groupSkinView", groupSkinView);
}

void SkinPage::Awake() {
  m_clicks.Bind(btn_Close, [this] { gameObject().SetActive(false); });
  if (SkinBallView* view = ballview.Get()) view->Init(this);
  if (engine::RecycledList* list = myScroller.Get()) {
    // An empty path leaves the list's own template in force.
    if (!groupSkinView.path.empty()) list->cellTemplate = groupSkinView;
    list->SetDataSource(this);
  }
}

void SkinPage::Start() {
  if (engine::RecycledList* list = myScroller.Get()) list->SetDataSource(this);
}

// Listens only while enabled. Changes made while the page is hidden are picked up when `Show`
// reloads the list.
void SkinPage::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &SkinPage::ChangeBallUse);
}

void SkinPage::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &SkinPage::ChangeBallUse);
  Extentions::KillTween(m_delayed);
}

void SkinPage::OnDestroy() {
  Extentions::KillTween(m_delayed);
  m_clicks.Clear();
  // The list must not keep calling a destroyed page, but a source set by someone else is left
  // alone.
  if (engine::RecycledList* list = myScroller.Get(); list && list->dataSource() == this)
    list->SetDataSource(nullptr);
}

void SkinPage::Show() {
  DataManager* dm = DataManager::Existing();
  lstBallShop = dm ? dm->LstBall() : std::vector<ItemData>{};
  // Cleared before the reload, because a cell that shows the kept ball sets it again through
  // `OnSelect`. Clearing it afterwards would lose that selection.
  curSkinCellSelect.Reset();
  engine::RecycledList* list = myScroller.Get();
  if (list == nullptr) return;
  list->ReloadData();
  // The kept ball's row comes into view, so its cell can select itself.
  const auto it = std::find_if(lstBallShop.begin(), lstBallShop.end(),
                               [&](const ItemData& d) { return d.itemID == curItemID; });
  // The list counts rows, not balls: with three balls per row, the ball at index 7 is in row 2.
  if (it != lstBallShop.end()) list->JumpToIndex(static_cast<int>(it - lstBallShop.begin()) / kPerRow);
  if (curSkinCellSelect) return;
  engine::Ref<SkinPage> self(this);
  Extentions::KillTween(m_delayed);
  // The selection is tested again when the delay ends, since a cell or the player may have
  // selected a ball by then. The earlier call is stopped first, so quick reopenings do not stack
  // up.
  m_delayed = engine::Tweens::DelayedCall(
                  gameObject().engine(), kSelectDelay,
                  [self] {
                    if (SkinPage* page = self.Get(); page && !page->curSkinCellSelect) page->SelectFirst();
                  },
                  true)
                  .SetLink(gameObject());
}

// Does nothing if the list has no row 0 at hand or the row lacks its group or first cell.
void SkinPage::SelectFirst() {
  engine::RecycledList* list = myScroller.Get();
  engine::GameObject* row = list ? list->CellAt(0) : nullptr;
  GroupSkinView* group = row ? row->GetComponent<GroupSkinView>() : nullptr;
  if (SkinCell* first = group ? group->skillCell1.Get() : nullptr) first->OnSelect(true);
}

void SkinPage::OnSelect(SkinCell* cell) {
  // Cells are reused, so the remembered one may show another ball by now; its frame was already
  // reset when it received that ball. The comparison needs the old `curItemID`, so it comes before
  // the assignment below.
  if (SkinCell* before = curSkinCellSelect.Get(); before && before->model.itemID == curItemID)
    before->OnSelect(false);
  curSkinCellSelect = cell;
  // A null cell clears the remembered cell but keeps `curItemID` and the large view as they are.
  if (cell == nullptr) return;
  curItemID = cell->model.itemID;
  if (SkinBallView* view = ballview.Get()) {
    view->idBall = curItemID;
    view->UpdateView();
  }
}

void SkinPage::ChangeBallUse(const EventStruct::ChangeBall&) {
  if (engine::RecycledList* list = myScroller.Get()) {
    std::vector<SkinCell*> cells;
    list->gameObject().GetComponentsInChildren<SkinCell>(cells);
    // The plain `Show` redraws each cell in place, so the scroll position and selection stay.
    for (SkinCell* c : cells) c->Show();
  }
  if (SkinBallView* view = ballview.Get()) view->UpdateView();
}

int SkinPage::GetNumberOfCells(engine::RecycledList&) {
  return RowCount(static_cast<int>(lstBallShop.size()));
}

float SkinPage::GetCellViewSize(engine::RecycledList&, int) { return kRowSize; }

engine::GameObject* SkinPage::GetCellView(engine::RecycledList& list, int dataIndex) {
  engine::GameObject* row = list.DequeueCell();
  if (row == nullptr) return nullptr;
  auto ball = [&](int k) -> const ItemData* {
    // Row 2 with three per row asks for indexes 6, 7 and 8. With 7 balls only index 6 exists, and
    // the other two places get null.
    const std::size_t i = static_cast<std::size_t>(dataIndex) * kPerRow + static_cast<std::size_t>(k);
    return i < lstBallShop.size() ? &lstBallShop[i] : nullptr;
  };
  if (GroupSkinView* group = row->GetComponent<GroupSkinView>())
    group->SetData(this, ball(0), ball(1), ball(2));
  return row;
}

}  // namespace game
