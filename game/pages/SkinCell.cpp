/*
 * Shows one ball in a grid whose cells are reused for different balls. Giving the cell a ball
 * redraws everything, while the plain `Show` refreshes only the mark and frame. A selection is
 * reported to the page, which remembers the cell and its ball and takes the frame off the cell
 * selected before.
 */
#include "game/pages/SkinCell.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/frame/Extentions.h"
#include "game/pages/SkinPage.h"
#include "game/ui/DisplayObjects.h"

namespace game {

void SkinCell::Fields(engine::FieldVisitor& f) {
  f("anim", anim);
  f("btn_Select", btn_Select);
  f("objStatus", objStatus);
  f("objSelect", objSelect);
  f("anim_Hello_I", anim_Hello_I);
  f("anim_Hello_II", anim_Hello_II);
}

void SkinCell::Awake() {
  m_clicks.Bind(btn_Select, [this] { OnSelect(true); });
  Extentions::SetActive(objSelect, false);
}

void SkinCell::OnDestroy() { m_clicks.Clear(); }

ItemID SkinCell::IDCurBall() const {
  DataManager* dm = DataManager::Existing();
  return dm ? dm->PlayerData().IndexBallUse() : ItemID::None;
}

// Only stores the ball and page; nothing is drawn until a `Show`.
void SkinCell::Init(const ItemData& ball, SkinPage* page) {
  model = ball;
  skinPage = page;
}

void SkinCell::Show(const ItemData* ball, SkinPage* page) {
  skinPage = page;
  if (ball == nullptr) {
    // Drops the ball held before, as a reused cell would otherwise keep it while hidden.
    model = ItemData{};
    gameObject().SetActive(false);
    return;
  }
  model = *ball;
  gameObject().SetActive(true);
  SetUpStatus();
  SetUpAnim();
  // The frame may be left over from the cell's previous ball, so it goes off before the kept ball
  // is checked.
  Extentions::SetActive(objSelect, false);
  if (page && model.itemID == page->curItemID) OnSelect(true);
}

// Sets the frame directly instead of through `OnSelect`, so a refresh neither changes the page's
// selection nor restarts the greeting.
void SkinCell::Show() {
  if (model.itemID == ItemID::None) return;
  SetUpStatus();
  const SkinPage* page = skinPage.Get();
  Extentions::SetActive(objSelect, page && model.itemID == page->curItemID);
}

void SkinCell::SetUpStatus() {
  DisplayObjects* status = objStatus.Get();
  DataManager* dm = DataManager::Existing();
  if (status == nullptr || dm == nullptr) return;
  // An available ball that is not in use matches neither case below, so the old mark has to be
  // cleared first. With a count of 0 and one `Free_Skin`, no mark is shown.
  status->ActiveAll(false);
  PlayerData& pd = dm->PlayerData();
  if (model.itemID == pd.IndexBallUse())
    status->Active({0});
  else if (pd.GetItemStackByID(model.itemID).Amount <= 0 &&
           pd.GetItemStackByID(ItemID::Free_Skin).Amount <= 0)
    status->Active({1});
}

void SkinCell::SetUpAnim() {
  engine::UiFigure* fig = anim.Get();
  if (fig == nullptr) return;
  fig->initialSkin = std::to_string(model.BallID);
  fig->Initialize();
  const bool first = gameObject().engine().random().Range(0, 2) == 0;
  fig->SetAnimation(0, first ? anim_Hello_I : anim_Hello_II, true);
}

void SkinCell::OnSelect(bool select) {
  // The page must be told before the frame is set. Clicking the selected cell again makes the page
  // call `OnSelect(false)` on this same cell, and the last line then restores the frame.
  if (select)
    if (SkinPage* page = skinPage.Get()) page->OnSelect(this);
  Extentions::SetActive(objSelect, select);
}

}  // namespace game
