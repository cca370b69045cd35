#include "game/pages/InGame.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/bosses/BossBase.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/objects/CollectItemController.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/ui/BossHeartBar.h"
#include "game/ui/BossWarning.h"
#include "game/ui/ButtonKey.h"

namespace game {

void InGame::Fields(engine::FieldVisitor& f) {
  f("btn_Right", btn_Right);
  f("btn_Left", btn_Left);
  f("btn_Jump", btn_Jump);
  f("btn_pause", btn_pause);
  f("bar_Active", bar_Active);
  f("txtLevel", txtLevel);
  f("txt_Coin", txt_Coin);
  f("posCoin", posCoin);
  f("lstTrainLocalize", lstTrainLocalize);
  f("bossHeartBar", bossHeartBar);
  f("bossWaring", bossWaring);
}

BallMove* InGame::Move() {
  GameManager* gm = GameManager::Existing();
  Ball* ball = gm ? gm->GetBall() : nullptr;
  return ball ? ball->GetBallMove() : nullptr;
}

void InGame::Awake() {
  // Presses and holds do nothing while paused (a key still reaches the buttons under the
  // page); letting go always goes through, so the ball is never left moving.
  auto press = [](void (BallMove::*method)()) {
    return [method] {
      if (Paused()) return;
      if (BallMove* m = Move()) (m->*method)();
    };
  };
  auto release = [](void (BallMove::*method)()) {
    return [method] {
      if (BallMove* m = Move()) (m->*method)();
    };
  };
  if (ButtonKey* b = btn_Right.Get())
    b->SetAction(press(&BallMove::MoveRight), release(&BallMove::Stop), press(&BallMove::MoveRight));
  if (ButtonKey* b = btn_Left.Get())
    b->SetAction(press(&BallMove::MoveLeft), release(&BallMove::Stop), press(&BallMove::MoveLeft));
  if (ButtonKey* b = btn_Jump.Get()) b->SetAction(press(&BallMove::Jump), release(&BallMove::StopJump), {});
  if (engine::Button* p = btn_pause.Get()) p->onClick.Subscribe([this] { OnClickPause(); });
  for (const engine::Ref<engine::Localize>& label : lstTrainLocalize) {
    engine::Localize* l = label.Get();
    m_translateHooks.push_back(
        l ? l->onTranslate.Subscribe([this](std::string& text) { TrainLocalize(text); })
          : engine::SubscriptionId{0});
    if (l) l->OnLocalize();
  }
}

bool InGame::Paused() {
  InGameManager* igm = InGameManager::Existing();
  IPausePage* page = igm ? igm->PausePage() : nullptr;
  return page != nullptr && page->IsOpen();
}

void InGame::OnClickPause() {
  InGameManager* igm = InGameManager::Existing();
  IPausePage* page = igm ? igm->PausePage() : nullptr;
  if (page == nullptr) return;
  // A full-screen ad holds the game: the key (Escape, Back) would open the page unseen under
  // it, to greet the player when the ad closes.
  if (gameObject().engine().time().holds > 0) return;
  if (page->IsOpen()) {
    page->Close();
    return;
  }
  ReleaseControls();
  page->Open();
}

void InGame::PauseIfPlaying() {
  GameManager* gm = GameManager::Existing();
  // Only a level in play: not one that is won, lost or still being built.
  // (`HomeType` says what the home page shows next; it stays Win through a next level.)
  if (gm == nullptr || !gm->CurMap || gm->LevelEnded() || Paused()) return;
  InGameManager* igm = InGameManager::Existing();
  if (IPausePage* page = igm ? igm->PausePage() : nullptr) page->Open();
}

void InGame::Start() {
  // The flight lands on this counter while the HUD is up.
  if (CollectItemController* c = CollectItemController::Existing(); c && posCoin) c->posCoin = posCoin;
  UpdateCoin();
}

void InGame::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &InGame::OnItemChange);
  EventDispatcher::AddListener(gameObject().engine(), this, &InGame::OnBossChange);
}

void InGame::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &InGame::OnItemChange);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &InGame::OnBossChange);
  ReleaseControls();
}

void InGame::OnDestroy() {
  Extentions::KillTween(tween);
  for (std::size_t i = 0; i < lstTrainLocalize.size() && i < m_translateHooks.size(); ++i)
    if (engine::Localize* l = lstTrainLocalize[i].Get()) l->onTranslate.Unsubscribe(m_translateHooks[i]);
}

void InGame::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  ReleaseControls();
  PauseIfPlaying();
}

void InGame::OnApplicationPause(bool paused) {
  if (!paused) return;
  ReleaseControls();
  PauseIfPlaying();
}

void InGame::ReleaseControls() {
  for (ButtonKey* b : {btn_Right.Get(), btn_Left.Get(), btn_Jump.Get()})
    if (b && b->isHeld()) b->ReleaseAll();
}

void InGame::HanderUI() {
  GameManager* gm = GameManager::Existing();
  const int level = gm ? gm->CurLevel : 0;
  if (engine::Text* t = txtLevel.Get())
    t->SetText(gameObject().engine().Service<engine::Localization>().Translate("level") + " " +
               std::to_string(level + 1));
  // A bound caption ("level map") shows the map's own number and follows the language.
  for (const engine::Ref<engine::Localize>& label : lstTrainLocalize)
    if (engine::Localize* l = label.Get()) l->OnLocalize();
  UpdateCoin();
  // A new level shows its hearts at once: a tween would stand still behind a full-screen ad
  // or the pause page and show the old level's bar.
  if (engine::RectTransform* bar = bar_Active.Get(); bar && gm) {
    Extentions::KillTween(tween);
    engine::Transform& t = bar->transform();
    const engine::Vec3 s = t.localScale();
    t.SetLocalScale({BarScale(gm->CurHeart), s.y, s.z});
  }
  SetUpBoss();
}

void InGame::SetUpBoss() {
  GameManager* gm = GameManager::Existing();
  engine::GameObject* bossObject = gm && gm->CurMap ? gm->CurMap->Boss() : nullptr;
  BossBase* boss = bossObject ? bossObject->GetComponent<BossBase>() : nullptr;
  if (BossWarning* w = bossWaring.Get()) w->RunWarning(boss != nullptr);
  BossHeartBar* bar = bossHeartBar.Get();
  if (bar == nullptr) return;
  bar->gameObject().SetActive(boss != nullptr);
  if (boss == nullptr) return;
  bar->Init(boss);
  bar->Show();
}

void InGame::OnBossChange(const EventStruct::BossChange&) {
  if (BossHeartBar* bar = bossHeartBar.Get()) bar->Show();
}

float InGame::BarScale(int hearts) {
  // Hearts picked up beyond the three still count, but the bar stops at its frame.
  return std::clamp(static_cast<float>(hearts) * kHeartScale, 0.0f, 1.0f);
}

void InGame::TrainLocalize(std::string& text) {
  if (text.empty()) return;
  GameManager* gm = GameManager::Existing();
  const Map* map = gm ? gm->CurMap.Get() : nullptr;
  if (map == nullptr) return;
  static constexpr std::string_view kPlaceholder = "{MAP_LEVEL}";
  const std::string number = std::to_string(map->LevelMap() + 1);
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + number.size()))
    text.replace(at, kPlaceholder.size(), number);
}

engine::Button* InGame::Control(std::string_view name) {
  if (name == "right") return btn_Right.Get();
  if (name == "left") return btn_Left.Get();
  if (name == "jump") return btn_Jump.Get();
  return nullptr;
}

void InGame::UpdateHeart() {
  engine::RectTransform* bar = bar_Active.Get();
  GameManager* gm = GameManager::Existing();
  if (bar == nullptr || gm == nullptr) return;
  if (tween.IsPlaying()) tween.Kill();
  const float to = BarScale(gm->CurHeart);
  engine::Transform& t = bar->transform();
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [&t] { return t.localScale().x; },
              [&t](float x) {
                engine::Vec3 s = t.localScale();
                t.SetLocalScale({x, s.y, s.z});
              },
              to, kBarTime)
              .SetLink(gameObject());
}

void InGame::UpdateCoin() {
  engine::Text* t = txt_Coin.Get();
  DataManager* dm = DataManager::Existing();
  if (t == nullptr || dm == nullptr) return;
  t->SetText(std::to_string(dm->PlayerData().GetItemStackByID(ItemID::Coin).Amount));
}

void InGame::OnItemChange(const EventStruct::EventItemChange& e) {
  if (e.ItemID == ItemID::Coin) UpdateCoin();
}

}  // namespace game
