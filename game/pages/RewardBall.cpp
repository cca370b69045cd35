/*
 * Shows a won ball and grants it on a single press. Show stores the ball and the callback and
 * raises `m_waiting`; Claim lowers it, updates the record and hands control back to whoever opened
 * the pop-up.
 */
#include "game/pages/RewardBall.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/ui/PageAnim.h"

namespace game {

namespace {
// The search resumes after the inserted text, so a replacement that contains the pattern cannot
// loop forever. `what` must not be empty, as an empty pattern matches everywhere.
void ReplaceAll(std::string& s, const std::string& what, const std::string& with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}
}  // namespace

void RewardBall::Fields(engine::FieldVisitor& f) {
  f("animBall", animBall);
  f("txt_Description", txt_Description);
  f("btn_Claim", btn_Claim);
}

void RewardBall::Awake() {
  m_clicks.Bind(btn_Claim, [this] { Claim(); });
}

void RewardBall::OnDestroy() { m_clicks.Clear(); }

void RewardBall::Show(const ItemStack& ball, std::function<void()> onClaim) {
  gameObject().SetActive(true);
  transform().SetAsLastSibling();
  item = ball;
  callBack = std::move(onClaim);
  m_waiting = true;
  const ItemData* data = Extentions::GetItemDataByItemID(ball.ItemID);
  if (engine::UiFigure* fig = animBall.Get(); fig && data) {
    fig->initialSkin = std::to_string(data->BallID);
    fig->Initialize();
  }
  if (engine::Text* t = txt_Description.Get()) {
    std::string text =
        gameObject().engine().Service<engine::Localization>().Translate("congratulations ball");
    // Without item data the name becomes empty text, so the placeholder itself is not shown.
    ReplaceAll(text, "{Ball_Name}", data ? data->itemName : std::string());
    t->SetText(text);
  }
}

void RewardBall::Claim() {
  // A second press while the pop-up closes must not grant the ball twice.
  if (!m_waiting) return;
  m_waiting = false;
  if (DataManager* dm = DataManager::Existing()) {
    // Added before it is selected, so the record already holds the ball put in use.
    dm->PlayerData().AddItem(item);
    dm->PlayerData().SetIndexBallUse(item.ItemID);
  }
  if (SoundManager* s = SoundManager::Existing()) s->PlaySound(SoundManager::SoundTag::OnClaim);
  // Emptied before the call because the callback may show this pop-up again and store a new one,
  // which clearing afterwards would erase.
  std::function<void()> then = std::move(callBack);
  callBack = nullptr;
  PageAnim::ClosePage(gameObject());
  if (then) then();
}

}  // namespace game
