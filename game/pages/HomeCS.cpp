/*
 * Turns the game manager's HomeType into a home, win or lose screen and sends the button clicks on
 * to the game, ad and page managers. Show copies the type into homeType, and the later steps read
 * that copy, so it must be set before ShowHomeType runs. ShowHomeType then refreshes the level
 * labels, starts the pop-up queue, picks sounds and object variants, and leaves the coin offer to
 * UI_Button. Pop-ups and video ads answer later through callbacks, which look their objects up
 * again instead of trusting old pointers.
 */
#include "game/pages/HomeCS.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"
#include "game/frame/Notice.h"
#include "game/objects/CollectItemController.h"
#include "game/pages/LevelPage.h"
#include "game/pages/SkinPage.h"
#include "game/pages/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/ui/BallHelpPageBase.h"
#include "game/ui/BallSuggestPageBase.h"
#include "game/ui/Btn_Retry.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/RateUsPageBase.h"
#include "game/ui/UIHomeBall.h"
#include "game/ui/WinLoseAnimation.h"

namespace game {

namespace {
constexpr const char* kCoinSprite = "<sprite=\"coin\" name=\"coin\">";

void Select(const engine::Ref<DisplayObjects>& d, int variant) {
  if (DisplayObjects* obj = d.Get()) obj->Active({variant});
}
void HideAll(const engine::Ref<DisplayObjects>& d) {
  if (DisplayObjects* obj = d.Get()) obj->ActiveAll(false);
}
SoundManager* Sound() { return SoundManager::Existing(); }
}  // namespace

void HomeCS::Fields(engine::FieldVisitor& f) {
  f("btn_Level_Home", btn_Level_Home);
  f("btn_Level_UnHome", btn_Level_UnHome);
  f("btn_Level_ComeBackHome", btn_Level_ComeBackHome);
  f("btn_Shop", btn_Shop);
  f("btn_Skin", btn_Skin);
  f("btn_Setting", btn_Setting);
  f("btn_DailyReward", btn_DailyReward);
  f("btn_Spine", btn_Spine);
  f("btn_StartGame", btn_StartGame);
  f("btn_NextLevel", btn_NextLevel);
  f("btn_Retry_Loser", btn_Retry_Loser);
  f("btn_Skip", btn_Skip);
  f("btn_Coinx2", btn_Coinx2);
  f("btn_Retry_Win", btn_Retry_Win);
  f("uiBall", uiBall);
  f("txt_Level_SI", txt_Level_SI);
  f("txt_Level_SII", txt_Level_SII);
  f("txt_coin", txt_coin);
  f("objBackGround", objBackGround);
  f("objWinLoseBaner", objWinLoseBaner);
  f("objLevelStyle", objLevelStyle);
  f("objBtnStyle", objBtnStyle);
  f("objBtnAction", objBtnAction);
  f("particle", particle);
  f("posCoin", posCoin);
  f("posHeart", posHeart);
}

void HomeCS::Awake() {
  if (UIHomeBall* ball = uiBall.Get()) ball->Init(this);
  BindButtons();
}

// Handlers that capture `this` hold a plain pointer to the page, so the bindings must not outlive
// it; OnDestroy clears m_clicks for that.
void HomeCS::BindButtons() {
  m_clicks.Bind(btn_StartGame, [] {
    if (GameManager* gm = GameManager::Instance()) gm->StartGame(false);
  });
  m_clicks.Bind(btn_NextLevel, [this] { OnClickNextLevel(); });
  m_clicks.Bind(btn_Retry_Loser, [this] { OnClickRetryLoser(); });
  m_clicks.Bind(btn_Skip, [this] { OnClickSkip(); });
  m_clicks.Bind(btn_Retry_Win, [this] { OnClickRetryWin(); });
  m_clicks.Bind(btn_Coinx2, [this] { GetCoinReward(); });
  m_clicks.Bind(btn_Level_ComeBackHome, [this] { OnClickComeBackHome(); });
  m_clicks.Bind(btn_Setting, [this] { OnClickSetting(); });
  engine::Engine& e = gameObject().engine();
  m_clicks.Bind(btn_Shop, [&e] { OpenPage(e, PageRequest::Shop); });
  m_clicks.Bind(btn_DailyReward, [&e] { OpenPage(e, PageRequest::Daily); });
  m_clicks.Bind(btn_Spine, [&e] { OpenPage(e, PageRequest::Spin); });
  m_clicks.Bind(btn_Level_Home, [this] { OpenPage<LevelPage>(); });
  m_clicks.Bind(btn_Level_UnHome, [this] { OpenPage<LevelPage>(); });
  m_clicks.Bind(btn_Skin, [this] { OpenPage<SkinPage>(); });
}

void HomeCS::Start() {
  if (CollectItemController* c = CollectItemController::Existing()) {
    if (posCoin) c->posCoin = posCoin;
    if (posHeart) c->posHeart = posHeart;
  }
}

// A home tune still waiting for its delay must not start once the page is hidden.
void HomeCS::OnDisable() { Extentions::KillTween(tween); }

void HomeCS::OnDestroy() {
  Extentions::KillTween(tween);
  m_clicks.Clear();
}

// Without a game manager the page falls back to the plain home screen.
void HomeCS::Show() {
  GameManager* gm = GameManager::Existing();
  homeType = gm ? gm->HomeType : TypeHome::Home;
  ShowHomeType();
  if (UIHomeBall* ball = uiBall.Get()) ball->Show();
}

void HomeCS::ShowHomeType() {
  GameManager* gm = GameManager::Existing();
  if (SoundManager* s = Sound()) s->MusicOnOff(false);
  UpdateTextLevel();
  // Needs homeType already set, since the choice of pop-ups depends on it. The first pop-up may
  // open here, before the variants below are selected.
  HenlderLogicAction();
  // Every presentation gets a fresh offer. This has to precede UI_Button at the end, or an offer
  // used after one win would stay hidden after the next.
  m_coinOfferUsed = false;
  // Showing the page again within kMusicDelay would otherwise leave the earlier delayed start
  // running beside the new one.
  Extentions::KillTween(tween);
  // The inner callback captures nothing and looks the sound manager up when it fires, so no
  // pointer is held across the delay.
  auto delayedMusic = [this] {
    tween = engine::Tweens::DelayedCall(
                gameObject().engine(), kMusicDelay,
                [] {
                  if (SoundManager* s = Sound()) s->PlayMusic(SoundManager::MusicTag::Home);
                },
                true)
                .SetLink(gameObject());
  };
  switch (homeType) {
    case TypeHome::Lose:
      if (SoundManager* s = Sound()) s->PlaySound(SoundManager::SoundTag::Loser);
      delayedMusic();
      Extentions::SetActive(objBackGround, true);
      Select(objWinLoseBaner, 0);
      Select(objLevelStyle, 1);
      Select(objBtnAction, 2);
      // The cover sits on the retry button's own object; a button without a Btn_Retry simply gets
      // no countdown.
      if (engine::Button* retry = btn_Retry_Loser.Get())
        if (Btn_Retry* cover = retry->gameObject().GetComponent<Btn_Retry>()) cover->RunCountDownt();
      ResultStep(false, "Lose_Play", HandleAnalytics::LEVEL_FAIL);
      break;
    case TypeHome::Win: {
      if (SoundManager* s = Sound()) s->PlaySound(SoundManager::SoundTag::Win);
      delayedMusic();
      Extentions::SetActive(objBackGround, true);
      Select(objWinLoseBaner, 1);
      Select(objLevelStyle, 1);
      Select(objBtnAction, 1);
      ResultStep(true, "Win", HandleAnalytics::LEVEL_WIN);
      // The game manager moved on to the next level when the level was won.
      if (engine::Button* next = btn_NextLevel.Get(); next && gm)
        next->gameObject().SetActive(gm->HasNextLevel());
      break;
    }
    // Shares its branch with default, so an unexpected type also builds the home screen.
    case TypeHome::Home:
    default:
      if (SoundManager* s = Sound()) s->PlayMusic(SoundManager::MusicTag::Home);
      Extentions::SetActive(objBackGround, false);
      HideAll(objWinLoseBaner);
      Select(objLevelStyle, 0);
      Select(objBtnAction, 0);
      if (UIHomeBall* ball = uiBall.Get()) ball->ChangeAnimation("Idle_Home");
      Extentions::SetActive(particle, false);
      break;
  }
  UI_Button();
}

// The part both result screens share. The event is logged with ShownLevel, so a win is recorded
// under the level that was won and not the one the game manager has moved on to.
void HomeCS::ResultStep(bool result, const char* animation, const char* prefix) {
  if (DisplayObjects* banner = objWinLoseBaner.Get())
    if (WinLoseAnimation* anim = banner->gameObject().GetComponent<WinLoseAnimation>())
      anim->ShowResult(result);
  if (UIHomeBall* ball = uiBall.Get()) ball->ChangeAnimation(animation);
  Extentions::SetActive(particle, result);
  HandleAnalytics::LogEventWithString(gameObject().engine(),
                                      HandleAnalytics::WithLevel(prefix, ShownLevel()));
}

// The coin offer needs a win, coins from the level and an offer not yet used. A win with 12 coins
// shows variant 1; a win with 0 coins, or a loss, hides both the offer and the home variant.
void HomeCS::UI_Button() {
  GameManager* gm = GameManager::Existing();
  if (homeType == TypeHome::Win && gm && gm->CoinInGame > 0 && !m_coinOfferUsed) {
    Select(objBtnStyle, 1);
    SetUpButton();
  } else if (homeType == TypeHome::Home) {
    Select(objBtnStyle, 0);
  } else {
    HideAll(objBtnStyle);
  }
}

void HomeCS::SetUpButton() {
  GameManager* gm = GameManager::Existing();
  if (engine::Text* t = txt_coin.Get(); t && gm)
    t->SetText(std::to_string(gm->CoinInGame) + " " + kCoinSprite);
}

// 0-based. If level 4 was won and CurLevel has moved on to 5, the win screen gets 4 and the home
// screen 5. A negative WonLevel means there is no won level to show, so CurLevel is used even on
// the win screen.
int HomeCS::ShownLevel() const {
  const GameManager* gm = GameManager::Existing();
  if (gm == nullptr) return 0;
  return homeType == TypeHome::Win && gm->WonLevel() >= 0 ? gm->WonLevel() : gm->CurLevel;
}

void HomeCS::UpdateTextLevel() {
  // Players see levels counted from 1, so level 4 reads "5".
  const std::string text = std::to_string(ShownLevel() + 1);
  for (const auto* ref : {&txt_Level_SI, &txt_Level_SII})
    if (engine::Text* t = ref->Get()) t->SetText(text);
}

// The queue advances only when a pop-up calls `next`, so each entry must pass it on or call it
// itself; one that does neither strands the entries behind it. Entries left from an earlier
// presentation are dropped first.
void HomeCS::HenlderLogicAction() {
  lstActionPopup.clear();
  GameManager* gm = GameManager::Existing();
  DataManager* dm = DataManager::Existing();
  const bool result = homeType == TypeHome::Win || homeType == TypeHome::Lose;
  // A pop-up can answer after this page is gone; the reference then yields null and the answer is
  // ignored.
  engine::Ref<HomeCS> self(this);
  auto next = [self] {
    if (HomeCS* h = self.Get()) h->DoActionQuenePopUp();
  };
  if (result && gm && Extentions::IsBall(gm->BallHelp)) {
    // Copied now, so the entry keeps this ball even if BallHelp changes before its turn comes.
    const ItemID ball = gm->BallHelp;
    lstActionPopup.emplace_back([next, ball] {
      UIManager* ui = UIManager::Existing();
      BallHelpPageBase* page = ui ? ui->GetPageByType<BallHelpPageBase>() : nullptr;
      // With no page to call back, the entry moves the queue on itself.
      if (page == nullptr) return next();
      page->Show(ball, next);
    });
  }
  if (CanShowRateUs()) {
    lstActionPopup.emplace_back([next] {
      UIManager* ui = UIManager::Existing();
      RateUsPageBase* page = ui ? ui->GetPageByType<RateUsPageBase>() : nullptr;
      if (page == nullptr) return next();
      page->SetCallback(next);
      // A page made earlier in this visit and closed since must show again.
      page->gameObject().SetActive(true);
    });
  }
  if (result && dm && dm->TurnData().IdBallIDTry != ItemID::None) {
    // IdBallIDTry only decides whether to ask; the ball handed to the page is IndexBallUse, read
    // while the queue is built.
    const ItemID tried = dm->PlayerData().IndexBallUse();
    lstActionPopup.emplace_back([next, tried] {
      UIManager* ui = UIManager::Existing();
      BallSuggestPageBase* page = ui ? ui->GetPageByType<BallSuggestPageBase>() : nullptr;
      if (page == nullptr) return next();
      page->Show(tried, next);
    });
  }
  DoActionQuenePopUp();
}

void HomeCS::DoActionQuenePopUp() {
  if (lstActionPopup.empty()) return;
  // The entry is taken out before it runs, because an entry without a page calls `next` at once
  // and re-enters this method. Were it still at the front, the nested call would meet the same
  // entry again.
  std::function<void()> action = std::move(lstActionPopup.front());
  lstActionPopup.pop_front();
  if (action) action();
}

// Each pair holds a milestone level and the highest saved progress that still counts as having
// just reached it. Won level 15 with progress 16 returns true; with progress 17 the player was
// already further on, so a replay returns false. Level 14 matches no pair.
bool HomeCS::RateUsMilestone(int wonLevel, int savedLevel) {
  static constexpr std::pair<int, int> kPairs[] = {{15, 16}, {35, 36}, {65, 66}, {100, 101}, {150, 151}};
  for (const auto& [c, l] : kPairs)
    if (wonLevel == c && savedLevel <= l) return true;
  return false;
}

// Only a win passes, so ShownLevel normally supplies the won level here. A player who has already
// rated, or a theme without a save record, gets no request.
bool HomeCS::CanShowRateUs() {
  DataManager* dm = DataManager::Existing();
  GameManager* gm = GameManager::Existing();
  if (dm == nullptr || gm == nullptr) return false;
  if (dm->PlayerData().HasRate || homeType != TypeHome::Win) return false;
  const ThemeSave* save = dm->PlayerData().GetThemeSaveByTheme(gm->CurTheme);
  if (save == nullptr) return false;
  return RateUsMilestone(ShownLevel(), save->Level);
}

// Pays one extra stack as large as CoinInGame, so 12 coins from the level give another 12. The
// used flag is tested before the video and again in its answer, because two requests could be
// under way at once.
void HomeCS::GetCoinReward() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr || m_coinOfferUsed) return;
  engine::Ref<HomeCS> self(this);
  ads->ShowVideoReward([self](bool ok) {
    HomeCS* h = self.Get();
    GameManager* gm = GameManager::Existing();
    // A second answer, or one after the offer was used, must not pay twice.
    if (!ok || h == nullptr || gm == nullptr || h->m_coinOfferUsed || gm->CoinInGame <= 0) return;
    // Set before paying, so a further answer finds the offer closed.
    h->m_coinOfferUsed = true;
    const ItemStack coins{ItemID::Coin, gm->CoinInGame};
    engine::Vec3 from{};
    if (engine::Button* b = h->btn_Coinx2.Get()) from = b->transform().position();
    // With a controller, the icons fly from the button and AddToPlayer is handed over to credit
    // the coins. Without one they are credited directly, so the reward is not lost.
    if (CollectItemController* c = CollectItemController::Existing())
      c->GetColectionUI(coins, from, CollectItemController::AddToPlayer(coins));
    else if (DataManager* dm = DataManager::Existing())
      dm->PlayerData().AddItem(coins);
    HideAll(h->objBtnStyle);
  });
}

// Switches the holder object itself and not its variants, so the choice made by ShowHomeType is
// kept for when it is shown again.
void HomeCS::TurnOnLvlSetting(bool TurnOn) {
  if (DisplayObjects* d = objLevelStyle.Get()) d->gameObject().SetActive(TurnOn);
  if (engine::Button* b = btn_Setting.Get()) b->gameObject().SetActive(TurnOn);
}

void HomeCS::ComingSoon(engine::Engine& engine) {
  ShowNotice(engine, engine.Service<engine::Localization>().Translate("coming soon"));
}

void HomeCS::OnClickNextLevel() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  gm->NextGame();  // asks for the interstitial itself
}

// The level is restarted before the interstitial is requested, and the replay event is logged
// whether or not an ads manager exists.
void HomeCS::OnClickRetryLoser() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  gm->StartGame(false);
  if (AdsManager* ads = AdsManager::Instance()) ads->showIntertital(false, true, "BACK");
  HandleAnalytics::LogEventWithString(
      gameObject().engine(), HandleAnalytics::WithLevel(HandleAnalytics::LEVEL_REPLAY, gm->CurLevel));
}

void HomeCS::OnClickSkip() {
  GameManager* gm = GameManager::Instance();
  if (gm == nullptr) return;
  // Logged on the click, before the video, so the event also counts skips whose video is not
  // completed.
  HandleAnalytics::LogEventWithString(gameObject().engine(),
                                      HandleAnalytics::WithLevel(HandleAnalytics::LEVEL_SKIP, gm->CurLevel));
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;
  // The level is skipped only on a positive answer; without an ads manager there is no skip at
  // all.
  ads->ShowVideoReward([](bool ok) {
    if (GameManager* g = GameManager::Existing(); ok && g) g->SkipLevel();
  });
}

void HomeCS::OnClickRetryWin() {
  if (GameManager* gm = GameManager::Instance()) gm->ReplayWonLevel();
}

void HomeCS::OnClickComeBackHome() {
  // Show reads HomeType from the game manager, so it must be changed first or the result screen
  // would be built again.
  if (GameManager* gm = GameManager::Existing()) gm->HomeType = TypeHome::Home;
  Show();
}

// The page is looked up before Show, so a type the UIManager cannot supply ends in the notice.
template <class T>
void HomeCS::OpenPage() {
  UIManager* ui = UIManager::Existing();
  if (ui == nullptr || ui->GetPageByType<T>() == nullptr) return ComingSoon(gameObject().engine());
  ui->Show<T>(true);
}

// Handles the settings page through PageBase alone, so its concrete type is not needed here.
void HomeCS::OnClickSetting() {
  UIManager* ui = UIManager::Existing();
  if (PageBase* page = ui ? ui->SettingPage() : nullptr) {
    page->gameObject().SetActive(true);
    page->Show();
  } else {
    ComingSoon(gameObject().engine());
  }
}

}  // namespace game
