/*
 * Fills a recycled list with the current theme's levels and controls its scroll position. Show and
 * ShowTheme both go through BuildList, which copies the levels and works out the scroll step, and
 * then through MovePositionLevelShow, which scrolls after a short delay. The list calls back into
 * this page for its cell count, cell width and cell contents, so lstMap must be filled before a
 * reload. Theme and current level are read from the game manager, where the tabs and level buttons
 * write them.
 */
#include "game/pages/LevelPage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/GroupLevel.h"
#include "game/pages/HomeCS.h"
#include "game/pages/UIManager.h"
#include "game/pages/levelReview.h"
#include "game/play/GameManager.h"

namespace game {

void LevelPage::Fields(engine::FieldVisitor& f) {
  f("btn_Close", btn_Close);
  f("myScroller", myScroller);
  f("groupLevel", groupLevel);
  f("levelReview", levelReview);
  f("btn_Left", btn_Left);
  f("btn_Right", btn_Right);
  f("sizeWithCell", sizeWithCell);
}

void LevelPage::Awake() {
  m_clicks.Bind(btn_Close, [this] { OnClose(); });
  if (game::levelReview* r = levelReview.Get()) r->Init(this);
  m_clicks.Bind(btn_Left, [this] { MovePosition(false); });
  m_clicks.Bind(btn_Right, [this] { MovePosition(true); });
  if (engine::RecycledList* list = myScroller.Get()) {
    if (!groupLevel.path.empty()) list->cellTemplate = groupLevel;
    // Also here, not only on the first frame: the page may be shown before that frame.
    list->SetDataSource(this);
  }
}

void LevelPage::Start() {
  if (engine::RecycledList* list = myScroller.Get()) list->SetDataSource(this);
}

void LevelPage::OnDisable() {
  // Both handles are stopped: the arrow scroll, and the delayed scroll that may still be waiting
  // when the page is closed early.
  Extentions::KillTween(tween);
  Extentions::KillTween(m_delayed);
}

void LevelPage::OnDestroy() {
  Extentions::KillTween(tween);
  Extentions::KillTween(m_delayed);
  m_clicks.Clear();
  // The list calls its data source back, so this page withdraws before it is gone; a source set by
  // someone else in the meantime is left in place.
  if (engine::RecycledList* list = myScroller.Get(); list && list->dataSource() == this)
    list->SetDataSource(nullptr);
}

void LevelPage::Show() {
  if (GameManager* gm = GameManager::Existing()) gm->LevelCount();  // the catalogue, for the tabs too
  if (game::levelReview* r = levelReview.Get()) r->Show();
  BuildList();
  SetHomeActive(false);
  MovePositionLevelShow();
}

void LevelPage::ShowTheme() {
  BuildList();
  MovePositionLevelShow();
}

void LevelPage::BuildList() {
  GameManager* gm = GameManager::Existing();
  DataManager* dm = DataManager::Existing();
  theme = gm ? gm->CurTheme : Theme::GrassField;
  if (gm) gm->LevelCount();  // fills the catalogue from the maps on disk when it is empty
  const LevelsTheme* levels = dm ? dm->GetLvlDataByTheme(theme) : nullptr;
  lstMap = levels ? levels->LstLevels() : std::vector<LevelEntry>{};
  // Seven levels make four cells and a step of 1/3. The step has to match lstMap, so the two are
  // renewed together, before the reload.
  percentOneCell = PercentOneCell(CellCount(static_cast<int>(lstMap.size())));
  if (engine::RecycledList* list = myScroller.Get()) list->ReloadData();
}

float LevelPage::ScrollFor(int level, float percentOneCell) {
  // With ten levels the step is 0.25: level 5 gives floor(3.0) - 1 = 2, so 0.5, while levels 3 and
  // 4 both give 0.25. Level 0 gives cell -1, which the clamp turns into 0.
  const int cell = static_cast<int>(std::floor((level + 1) * 0.5)) - 1;
  return std::clamp(percentOneCell * static_cast<float>(cell), 0.0f, 1.0f);
}

void LevelPage::MovePositionLevelShow() {
  // A second call within the delay replaces the waiting one, so only the latest scroll runs.
  Extentions::KillTween(m_delayed);
  engine::Ref<LevelPage> self(this);
  m_delayed =
      engine::Tweens::DelayedCall(
          gameObject().engine(), kScrollDelay,
          [self] {
            // Level and step are read when the delay ends, not when it starts, so a rebuild in
            // between is taken into account. The Ref covers a page destroyed while waiting.
            LevelPage* page = self.Get();
            GameManager* gm = GameManager::Existing();
            engine::RecycledList* list = page ? page->myScroller.Get() : nullptr;
            auto* scroll = list ? list->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
            if (scroll == nullptr) return;
            scroll->StopMovement();
            scroll->SetHorizontalNormalizedPosition(ScrollFor(gm ? gm->CurLevel : 0, page->percentOneCell));
          },
          true)
          .SetLink(gameObject());
}

void LevelPage::MovePosition(bool IsRight) {
  engine::RecycledList* list = myScroller.Get();
  auto* scroll = list ? list->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
  if (scroll == nullptr) return;
  // The target counts from where the list stands now, even in the middle of an earlier arrow
  // scroll. At 0.9 with a step of 0.25, right gives 1.15, clamped to 1.
  const float to = std::clamp(
      scroll->horizontalNormalizedPosition() + (IsRight ? percentOneCell : -percentOneCell), 0.0f, 1.0f);
  Extentions::KillTween(tween);
  // Movement left over from a drag would otherwise work against the tween.
  scroll->StopMovement();
  engine::Ref<engine::ScrollRect> ref(scroll);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
              [ref](float v) {
                if (engine::ScrollRect* s = ref.Get()) s->SetHorizontalNormalizedPosition(v);
              },
              to, kArrowTime)
              .SetUpdate(true)
              .SetLink(gameObject());
}

void LevelPage::OnClose() {
  gameObject().SetActive(false);
  SetHomeActive(true);
}

void LevelPage::SetHomeActive(bool active) {
  UIManager* ui = UIManager::Existing();
  if (HomeCS* home = ui ? ui->Home() : nullptr) home->gameObject().SetActive(active);
}

int LevelPage::GetNumberOfCells(engine::RecycledList&) { return CellCount(static_cast<int>(lstMap.size())); }

float LevelPage::GetCellViewSize(engine::RecycledList&, int) { return sizeWithCell; }

engine::GameObject* LevelPage::GetCellView(engine::RecycledList& list, int dataIndex) {
  engine::GameObject* cell = list.DequeueCell();
  if (cell == nullptr) return nullptr;
  if (GroupLevel* group = cell->GetComponent<GroupLevel>())
    for (int i = 0; i < 2; ++i) {
      // Cell 3 holds entries 6 and 7; with seven levels the second is past the end and the slot
      // gets null. The pointers lead into lstMap and last only until the next BuildList.
      const std::size_t index = static_cast<std::size_t>(dataIndex) * 2 + static_cast<std::size_t>(i);
      group->Show(i, index < lstMap.size() ? &lstMap[index] : nullptr, this);
    }
  return cell;
}

}  // namespace game
