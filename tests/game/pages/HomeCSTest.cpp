// The home page: its three presentations, the pop-up queue, the play and result buttons and
// the ball carousel, on a page put together in code with every field it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessLoop.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "game/frame/RootManager.h"
#include "game/pages/HomeCS.h"
#include "game/pages/UIManager.h"
#include "game/play/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/BallHelpPageBase.h"
#include "game/ui/BallSuggestPageBase.h"
#include "game/ui/Btn_Retry.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/RateUsPageBase.h"
#include "game/ui/TextNotify.h"
#include "game/ui/UIHomeBall.h"
#include "game/ui/WinLoseAnimation.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace {

using game::HomeCS;
using game::ItemID;
using game::TypeHome;

std::vector<std::string>& Opened() {
  static std::vector<std::string> log;
  return log;
}

// Records the opening and keeps the callback without calling it, so the pop-up counts as open
// until the test runs close. The ball is logged as its enum number, for example "help 103" for
// Ball_3.
class TestBallHelp final : public game::BallHelpPageBase {
 public:
  void Show(ItemID ball, std::function<void()> onClose) override {
    Opened().push_back("help " + std::to_string(static_cast<int>(ball)));
    close = std::move(onClose);
  }
  std::function<void()> close;
};
class TestSuggest final : public game::BallSuggestPageBase {
 public:
  void Show(ItemID ball, std::function<void()> onClose) override {
    Opened().push_back("suggest " + std::to_string(static_cast<int>(ball)));
    close = std::move(onClose);
  }
  std::function<void()> close;
};
// This page is opened through SetCallback and not through a Show with a ball, so its log entry
// carries no number.
class TestRate final : public game::RateUsPageBase {
 public:
  void SetCallback(std::function<void()> onClose) override {
    Opened().push_back("rate");
    close = std::move(onClose);
  }
  std::function<void()> close;
};

// Everything the page reads is made by hand in SetUp, and the raw pointers below are shortcuts to
// components owned by the engine's objects. They are valid for one test, since each test gets a
// fresh fixture.
class Home : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    Opened().clear();
    dm = &Launch();
    recorder = std::make_shared<engine::RecordingAnalytics>(*engine);
    // Installed before the game objects are created, so whatever they report goes to the recorder.
    engine->SetService<engine::AnalyticsService>(recorder);
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
    auto& e = *engine;
    auto& boot = e.CreateObject("Boot");
    gm = &boot.AddComponent<game::GameManager>();
    root = &e.CreateObject("Root").AddComponent<game::RootManager>();
    root->isTestADS = true;  // every video answers yes at once
    e.CreateObject("Ads").AddComponent<game::AdsManager>();

    // The canvas tree is created deferred and completed by a single FinishConstruction at the end.
    // HomeCS and its helpers need their fields wired first; new objects under the canvas therefore
    // belong before that call.
    auto& canvas = e.CreateObjectDeferred("Canvas", nullptr);
    auto& homeGo = e.CreateObjectDeferred("Home", &canvas.transform());
    auto child = [&](const char* name, engine::GameObject& parent) -> engine::GameObject& {
      auto& go = e.CreateObjectDeferred(name, &parent.transform());
      go.AddComponent<engine::RectTransform>();
      return go;
    };
    auto button = [&](const char* name, engine::GameObject& parent) {
      return &child(name, parent).AddComponent<engine::Button>();
    };
    // Makes a parent whose DisplayObjects lists count children, v0, v1 and so on. The position in
    // lstObj is the variant number that On(d, i) and the test tables use, so the order matters.
    auto variants = [&](const char* name, int count) {
      auto& go = child(name, homeGo);
      auto& d = go.AddComponent<game::DisplayObjects>();
      for (int i = 0; i < count; ++i) d.lstObj.emplace_back(&child(("v" + std::to_string(i)).c_str(), go));
      return &d;
    };
    home = &homeGo.AddComponent<HomeCS>();
    // The three action variants are home (0), win (1) and lose (2). The buttons below are hung
    // under the variant they belong to, so switching a variant also shows or hides its buttons.
    home->objBtnAction = variants("objBtnAction", 3);
    home->objBtnStyle = variants("objBtnStyle", 2);
    home->objLevelStyle = variants("objLevelStyle", 2);
    home->objWinLoseBaner = variants("objWinLoseBaner", 2);
    auto& bannerGo = home->objWinLoseBaner->gameObject();
    banner = &bannerGo.AddComponent<game::WinLoseAnimation>();
    // Index 0 is the lose banner and index 1 the win banner, matching the bannerShown column of
    // the presentation test.
    banner->lose = &home->objWinLoseBaner->lstObj[0]->AddComponent<engine::UiFigure>();
    banner->win = &home->objWinLoseBaner->lstObj[1]->AddComponent<engine::UiFigure>();
    for (auto* f : {banner->lose.Get(), banner->win.Get()}) f->figure = {"anim/banner_win.json"};
    home->btn_StartGame = button("play", *home->objBtnAction->lstObj[0]);
    home->btn_NextLevel = button("next", *home->objBtnAction->lstObj[1]);
    home->btn_Retry_Win = button("retryWin", *home->objBtnAction->lstObj[1]);
    home->btn_Retry_Loser = button("retryLose", *home->objBtnAction->lstObj[2]);
    home->btn_Skip = button("skip", *home->objBtnAction->lstObj[2]);
    // The coin offer lives under style variant 1 together with its amount text, so hiding that
    // variant takes both away.
    home->btn_Coinx2 = button("x2", *home->objBtnStyle->lstObj[1]);
    home->btn_Level_ComeBackHome = button("back", homeGo);
    home->btn_Skin = button("skins", homeGo);
    retryCover = &home->btn_Retry_Loser->gameObject().AddComponent<game::Btn_Retry>();
    retryCover->objDisable =
        &child("cover", home->btn_Retry_Loser->gameObject()).AddComponent<engine::Image>();
    home->objBackGround = &child("bg", homeGo);
    home->particle = &child("particles", homeGo);
    home->txt_Level_SI = &child("lvl", homeGo).AddComponent<engine::Text>();
    home->txt_coin = &child("coinOffer", *home->objBtnStyle->lstObj[1]).AddComponent<engine::Text>();
    auto& ballGo = child("uiBall", homeGo);
    ball = &ballGo.AddComponent<game::UIHomeBall>();
    ball->skeletonGraphic = &ballGo.AddComponent<engine::UiFigure>();
    ball->skeletonGraphic->figure = {"anim/ball.json"};
    // Variant 0 holds buy, try and the price, variant 1 holds use, and variant 2 has no button: it
    // is shown for the ball already in use.
    ball->managerBtn = variants("managerBtn", 3);
    ball->btn_Left = button("left", ballGo);
    ball->btn_right = button("right", ballGo);
    ball->btn_Buy = button("buy", *ball->managerBtn->lstObj[0]);
    ball->btn_Try = button("try", *ball->managerBtn->lstObj[0]);
    ball->btn_Use = button("use", *ball->managerBtn->lstObj[1]);
    ball->priceShow = &child("price", *ball->managerBtn->lstObj[0]).AddComponent<engine::Text>();
    home->uiBall = ball;
    ui = &canvas.AddComponent<game::UIManager>();
    ui->home = home;
    // Tests show the page themselves through ShowAs, after the level, result and coins have been
    // set.
    ui->AutoLoadHome = false;
    auto& notifyGo = child("notify", canvas);
    notify = &canvas.AddComponent<game::TextNotify>();
    notify->txt_Notify = &notifyGo.AddComponent<engine::Text>();
    e.FinishConstruction(canvas);
    loop->RunFrames(2);
  }
  void TearDown() override {
    // The loop was built on the engine, so it is released before the base class takes its world
    // down.
    loop.reset();
    GameWorld::TearDown();
  }
  /// The home page after a level: a win goes through the game manager, which moves on.
  void ShowAs(TypeHome type, int level, int coins = 0) {
    gm->HomeType = type;
    gm->CurLevel = level;
    // A win moves CurLevel on before the page is shown, as in play: ShowAs(Win, 2) leaves it at 3,
    // and the page has to work back to the level that was won. On the last level it stays where it
    // is.
    if (type == TypeHome::Win) gm->MoveToNextLevel();
    // Set after the move to the next level, so the page sees exactly the amount the test asked
    // for.
    gm->CoinInGame = coins;
    // Cleared just before Show, so that the events a test reads start with those of the page
    // itself.
    recorder->events.clear();
    home->Show();
  }
  int Hearts() { return dm->PlayerData().GetItemStackByID(ItemID::Heart).Amount; }
  int Coins() { return dm->PlayerData().GetItemStackByID(ItemID::Coin).Amount; }
  // An empty reference counts as not shown, so it can be passed without a check.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  static bool On(game::DisplayObjects* d, int i) { return d->CheckActiveByIndex(i); }
  int Levels() { return gm->LevelCount(); }

  std::shared_ptr<engine::RecordingAnalytics> recorder;
  std::unique_ptr<engine::HeadlessLoop> loop;
  game::DataManager* dm = nullptr;
  game::GameManager* gm = nullptr;
  game::RootManager* root = nullptr;
  HomeCS* home = nullptr;
  game::UIHomeBall* ball = nullptr;
  game::WinLoseAnimation* banner = nullptr;
  game::Btn_Retry* retryCover = nullptr;
  game::UIManager* ui = nullptr;
  game::TextNotify* notify = nullptr;
};

TEST_F(Home, EachPresentationShowsItsVariantsButtonsAndEvents) {
  struct Case {
    TypeHome type;
    int coins;
    int action;       // objBtnAction variant
    int style;        // objBtnStyle variant, -1 = all hidden
    int bannerShown;  // -1 = none
    bool background, particles;
    const char* animation;
    std::vector<std::string> events;
  };
  // The two win rows differ in coins alone: with 12 the offer variant 1 is shown, with 0 there is
  // nothing to double and the style variants are all hidden. Home reports no event; win and lose
  // report the level's zero-based number padded to three digits.
  const Case cases[] = {
      {TypeHome::Home, 0, 0, 0, -1, false, false, "Idle_Home", {}},
      {TypeHome::Win, 12, 1, 1, 1, true, true, "Win", {"LEVEL_WIN_002"}},
      {TypeHome::Win, 0, 1, -1, 1, true, true, "Win", {"LEVEL_WIN_002"}},
      {TypeHome::Lose, 5, 2, -1, 0, true, false, "Lose_Play", {"LEVEL_FAIL_002"}},
  };
  for (const Case& c : cases) {
    // Packs the type and the coins into one number, so that the two win rows can be told apart in
    // a failure message.
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.coins);
    ShowAs(c.type, 2, c.coins);
    // An expected value of -1 matches no index, so such a row demands that every variant is
    // hidden.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(On(home->objBtnAction.Get(), i), i == c.action);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(On(home->objBtnStyle.Get(), i), i == c.style);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(On(home->objWinLoseBaner.Get(), i), i == c.bannerShown);
    EXPECT_EQ(On(home->objLevelStyle.Get(), 1), c.type != TypeHome::Home);
    EXPECT_EQ(On(home->objBackGround), c.background);
    EXPECT_EQ(On(home->particle), c.particles);
    EXPECT_EQ(ball->skeletonGraphic->animationName, c.animation);
    EXPECT_EQ(recorder->events, c.events);
    // The label shows the played level, counted from 1, also on the win screen.
    EXPECT_EQ(home->txt_Level_SI->text, "3");
    EXPECT_EQ(home->homeType, c.type);
  }
  ShowAs(TypeHome::Win, 2, 12);
  EXPECT_EQ(home->txt_coin->text, "12 <sprite=\"coin\" name=\"coin\">");
  EXPECT_EQ(gm->CurLevel, 3) << "the win steps to the next level";
  EXPECT_TRUE(home->btn_NextLevel->gameObject().activeSelf());
  // No frame runs after Show, so the retry cover is seen at its starting point: visible, and
  // completely filled.
  ShowAs(TypeHome::Lose, 2);
  EXPECT_TRUE(retryCover->objDisable->gameObject().activeSelf()) << "the retry cover starts draining";
  EXPECT_FLOAT_EQ(retryCover->objDisable->fillAmount, 1.0f);
  EXPECT_EQ(banner->lose->animationName, "Start");
  EXPECT_FALSE(banner->lose->loop);
}

TEST_F(Home, WinningTheLastLevelHidesNextAndReplayStartsThatLevel) {
  const int n = Levels();
  // With a single level, level 0 would also be the last one, and the second half of the test needs
  // a win that moves on.
  ASSERT_GT(n, 1);
  ShowAs(TypeHome::Win, n - 1, 3);
  EXPECT_FALSE(home->btn_NextLevel->gameObject().activeSelf());
  // There is no level after n - 1, so CurLevel has not moved. Replay must notice this: stepping
  // back by one without looking would start level n - 2.
  EXPECT_EQ(gm->CurLevel, n - 1);
  const int hearts = Hearts();
  home->btn_Retry_Win->onClick.Emit();
  EXPECT_EQ(gm->CurLevel, n - 1) << "the won level, not the one before it";
  EXPECT_EQ(Hearts(), hearts - 1);
  // The ordinary case for contrast: winning level 0 moves CurLevel to 1, and replay has to take it
  // back to 0.
  ShowAs(TypeHome::Win, 0, 3);
  home->btn_Retry_Win->onClick.Emit();
  EXPECT_EQ(gm->CurLevel, 0);
}

TEST_F(Home, PlayPaysAHeartOrShowsTheNotice) {
  ShowAs(TypeHome::Home, 4);
  const int hearts = Hearts();
  // The first press has to be able to pay; with no hearts it would take the notice path, which is
  // tested afterwards.
  ASSERT_GT(hearts, 0);
  home->btn_StartGame->onClick.Emit();
  EXPECT_EQ(Hearts(), hearts - 1);
  EXPECT_EQ(recorder->events, std::vector<std::string>{"LEVEL_PLAY_4"});
  // Adding a negative amount takes away all the hearts left. The next press must then show the
  // notice and keep the count at 0 instead of going below it.
  dm->PlayerData().AddItem(game::ItemStack{ItemID::Heart, -Hearts()});
  home->btn_StartGame->onClick.Emit();
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(notify->txt_Notify->text, "Dont Enough Heart");
}

TEST_F(Home, ResultButtonsSendTheirEventsAndPayOutTheCoinOfferOnce) {
  ShowAs(TypeHome::Lose, 4);
  home->btn_Skip->onClick.Emit();
  // The lose screen has already reported its failure as entry 0, so the skip is looked for at
  // entry 1.
  ASSERT_GE(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[1], "LEVEL_SKIP_004") << "after the lose screen's own event";
  EXPECT_EQ(gm->CurLevel, 5) << "the test video said yes: the level is skipped";
  // The skip moved CurLevel to 5; showing the page again puts it back to 4, the level the replay
  // event must name.
  ShowAs(TypeHome::Lose, 4);
  home->btn_Retry_Loser->onClick.Emit();
  EXPECT_EQ(recorder->events.back(), "LEVEL_REPLAY_004");

  ShowAs(TypeHome::Win, 1, 7);
  const int coins = Coins();
  // The offer pays the level's 7 coins once more. With no flight controller in this world there is
  // no icon to wait for, so the amount is checked at once.
  home->btn_Coinx2->onClick.Emit();
  EXPECT_EQ(Coins(), coins + 7) << "no flight controller: added at once";
  EXPECT_FALSE(On(home->objBtnStyle.Get(), 1)) << "the offer is used";
  // Emitting reaches the handler even though the button is now hidden, so the handler itself must
  // refuse to pay twice.
  home->btn_Coinx2->onClick.Emit();
  EXPECT_EQ(Coins(), coins + 7);

  // The skins are a later page: a notice, nothing else.
  home->btn_Skin->onClick.Emit();
  EXPECT_EQ(notify->txt_Notify->text, engine->Service<engine::Localization>().Translate("coming soon"));
}

TEST_F(Home, ComingBackHomeEmptiesTheQueueAndStopsTheParticles) {
  auto& help = home->gameObject().AddComponent<TestBallHelp>();
  // The page is entered in the manager's list by hand, because the home page looks its pop-ups up
  // there and skips those it does not find.
  ui->lstPage.emplace_back(&help);
  gm->BallHelp = ItemID::Ball_3;
  ShowAs(TypeHome::Win, 1, 0);
  EXPECT_EQ(Opened(), std::vector<std::string>{"help 103"});
  Opened().clear();
  // The help pop-up was never closed, so its callback is still pending. Going home must drop the
  // queue rather than open what is left in it, and the log, emptied just before, has to stay
  // empty.
  home->btn_Level_ComeBackHome->onClick.Emit();
  EXPECT_EQ(gm->HomeType, TypeHome::Home);
  EXPECT_TRUE(Opened().empty());
  EXPECT_TRUE(home->lstActionPopup.empty());
  EXPECT_FALSE(On(home->particle));
}

TEST_F(Home, PopUpsFollowEachOtherAndAbsentPagesAreSkipped) {
  struct Case {
    bool helpPage, ratePage, suggestPage;
    std::vector<std::string> first, afterClose;
  };
  // The order is help, rate, suggest. With the help page absent, "rate" opens at once and "suggest
  // 107" follows when it closes. The afterClose column is the whole log, including the first
  // entry.
  const Case cases[] = {
      {true, true, true, {"help 105"}, {"help 105", "rate", "suggest 107"}},
      {false, true, true, {"rate"}, {"rate", "suggest 107"}},
      {false, false, true, {"suggest 107"}, {"suggest 107"}},
      {false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.helpPage) + std::to_string(c.ratePage) + std::to_string(c.suggestPage));
    // Removes the pages added by the previous case and keeps the first entry, which was there
    // before the loop.
    ui->lstPage.resize(1);
    auto& go = engine->CreateObject("pages");
    TestBallHelp* help = c.helpPage ? &go.AddComponent<TestBallHelp>() : nullptr;
    TestRate* rate = c.ratePage ? &go.AddComponent<TestRate>() : nullptr;
    TestSuggest* suggest = c.suggestPage ? &go.AddComponent<TestSuggest>() : nullptr;
    // The three pointers have different types, so the list names the common base explicitly.
    // Absent pages are null and are not added.
    for (game::PageBase* p : std::initializer_list<game::PageBase*>{help, rate, suggest})
      if (p) ui->lstPage.emplace_back(p);
    // A rescued ball, a rate-us milestone (the 36th level won for the first time), a tried ball.
    gm->BallHelp = ItemID::Ball_5;
    dm->PlayerData().GetThemeSaveByTheme(gm->CurTheme)->Level = 36;
    dm->PlayerData().SetIndexBallUse(ItemID::Ball_7);
    // Choosing a ball the player does not own is recorded as a trial; without that there would be
    // no suggestion to queue.
    ASSERT_EQ(dm->TurnData().IdBallIDTry, ItemID::Ball_7);
    Opened().clear();
    ShowAs(TypeHome::Win, 35);
    EXPECT_EQ(Opened(), c.first);
    // Three rounds cover the longest queue. std::exchange empties the stored callback before
    // calling it, so a callback runs once and the next round moves on to the pop-up that it
    // opened.
    for (int i = 0; i < 3; ++i) {
      if (help && help->close)
        std::exchange(help->close, nullptr)();
      else if (rate && rate->close)
        std::exchange(rate->close, nullptr)();
      else if (suggest && suggest->close)
        std::exchange(suggest->close, nullptr)();
    }
    EXPECT_EQ(Opened(), c.afterClose);
    EXPECT_TRUE(home->lstActionPopup.empty());
    // The frame after Destroy lets the removal finish, so the next case starts without these
    // pages.
    engine->Destroy(&go);
    loop->RunFrames(1);
  }
}

TEST(HomeRateUs, MilestonesWhileTheyAreTheFurthestWin) {
  struct Case {
    int won, saved;
    bool show;
  };
  // A won level counts from 0 and the saved progress is one more when that win is the furthest:
  // winning 35, the 36th level, with 36 saved asks for a rating. With 37 saved the player has been
  // further and it is only a replay, so nothing is shown. Winning 5 with 6 saved is the furthest
  // win, but not a milestone.
  const Case cases[] = {{15, 16, true},   {35, 36, true},   {35, 37, false},   {65, 66, true},
                        {100, 101, true}, {150, 151, true}, {150, 152, false}, {5, 6, false},
                        {16, 17, false},  {0, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(HomeCS::RateUsMilestone(c.won, c.saved), c.show) << c.won << " " << c.saved;
}

TEST_F(Home, RateUsOnlyAfterAWinAndUntilRated) {
  dm->PlayerData().GetThemeSaveByTheme(gm->CurTheme)->Level = 36;
  gm->CurLevel = 35;
  const std::pair<TypeHome, bool> cases[] = {
      {TypeHome::Win, true}, {TypeHome::Lose, false}, {TypeHome::Home, false}};
  for (const auto& [type, show] : cases) {
    // Sets the page's own type without showing it, so the three rows share the same milestone
    // progress and differ in the result alone.
    home->homeType = type;
    EXPECT_EQ(home->CanShowRateUs(), show);
  }
  home->homeType = TypeHome::Win;
  // The same win that gave true in the first row must now give false, because the player has
  // already rated.
  dm->PlayerData().HasRate = true;
  EXPECT_FALSE(home->CanShowRateUs());
}

TEST_F(Home, CarouselWrapsAtBothEnds) {
  const auto& balls = dm->LstBall();
  // The cases read balls[1] and the last but one entry, so a catalogue of one ball could not be
  // used.
  ASSERT_GE(balls.size(), 2u);
  const ItemID first = balls.front().itemID, last = balls.back().itemID;
  struct Case {
    ItemID from;
    int step;
    ItemID to;
  };
  const Case cases[] = {{first, -1, last},
                        {last, +1, first},
                        {first, +1, balls[1].itemID},
                        {last, -1, balls[balls.size() - 2].itemID}};
  for (const Case& c : cases) {
    // Every case starts from a ball set by hand and does not depend on where the previous one
    // ended.
    ball->curItemBall = c.from;
    (c.step < 0 ? ball->btn_Left : ball->btn_right)->onClick.Emit();
    EXPECT_EQ(ball->curItemBall, c.to);
    // The skin is named after the ball's BallID from the catalogue, not after its item number.
    EXPECT_EQ(ball->skeletonGraphic->initialSkin, std::to_string(dm->GetItemDataByID(c.to)->BallID));
  }
}

TEST_F(Home, CarouselBuysTriesAndUses) {
  // A ball sold for coins that the player does not own.
  const game::ItemData* forSale = nullptr;
  // Takes the first ball with an item price that is not in the player's possession. Owned balls
  // would offer "use" instead of "buy", and balls sold by video have no coin price to show.
  for (const auto& d : dm->LstBall())
    if (d.price.type == game::Price::PriceType::Item &&
        dm->PlayerData().GetItemStackByID(d.itemID).Amount == 0) {
      forSale = &d;
      break;
    }
  ASSERT_NE(forSale, nullptr);
  ball->Show(forSale->itemID);
  ball->curItemBall = forSale->itemID;
  EXPECT_TRUE(On(ball->managerBtn.Get(), 0));
  EXPECT_EQ(ball->priceShow->text,
            std::to_string(forSale->price.itemStackPrice.Amount) + " <sprite=\"coin\" name=\"coin\">");

  // Too poor: the notice, nothing bought.
  dm->PlayerData().AddItem(game::ItemStack{ItemID::Coin, -Coins()});
  // The coins were just taken down to 0, so the purchase must stop at the notice and leave the
  // ball unowned.
  ball->btn_Buy->onClick.Emit();
  EXPECT_EQ(notify->txt_Notify->text, "Coin not enough");
  EXPECT_EQ(dm->PlayerData().GetItemStackByID(forSale->itemID).Amount, 0);

  // Tried by video: in use, still not owned, event named after the ball.
  recorder->events.clear();
  // The root's test flag answers the video with yes at once, so the trial is already in effect on
  // the next line. It changes the ball in use and the turn's trial ball, but not what the player
  // owns.
  ball->btn_Try->onClick.Emit();
  EXPECT_EQ(dm->PlayerData().IndexBallUse(), forSale->itemID);
  EXPECT_EQ(dm->TurnData().IdBallIDTry, forSale->itemID);
  ASSERT_FALSE(recorder->events.empty());
  // A search with rfind from position 0 can only match at the very start, so this tests for the
  // prefix and leaves the ball's name open.
  EXPECT_EQ(recorder->events.back().rfind("TRY_", 0), 0u);
  EXPECT_TRUE(On(ball->managerBtn.Get(), 2));

  // Paid: owned and in use.
  dm->PlayerData().AddItem(game::ItemStack{ItemID::Coin, forSale->price.itemStackPrice.Amount});
  ball->curItemBall = forSale->itemID;
  // The player holds exactly the price, so a correct purchase leaves 0 coins. It also has to store
  // the ball in IndexBall, where the trial was checked through IndexBallUse() and the turn data.
  ball->BuyBall();
  EXPECT_EQ(dm->PlayerData().GetItemStackByID(forSale->itemID).Amount, 1);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(dm->PlayerData().IndexBall, forSale->itemID);

  // An owned ball not in use offers "use".
  ball->Show(ItemID::Ball_0);
  ball->curItemBall = ItemID::Ball_0;
  EXPECT_TRUE(On(ball->managerBtn.Get(), 1));
  ball->btn_Use->onClick.Emit();
  EXPECT_EQ(dm->PlayerData().IndexBallUse(), ItemID::Ball_0);
  EXPECT_TRUE(On(ball->managerBtn.Get(), 2));
}

TEST_F(Home, CarouselRefusesPricesItCannotTake) {
  for (const auto& d : dm->LstBall()) {
    // Looks for the first ball sold by video; coins cannot buy it, so BuyBall must answer with the
    // notice and give nothing. The return below ends the test after that one ball.
    if (d.price.type != game::Price::PriceType::ADS) continue;
    ball->curItemBall = d.itemID;
    ball->BuyBall();
    EXPECT_EQ(notify->txt_Notify->text, engine->Service<engine::Localization>().Translate("can't buy"));
    EXPECT_EQ(dm->PlayerData().GetItemStackByID(d.itemID).Amount, 0);
    return;
  }
  // Reached when the loop found no such ball, so the test is reported as skipped and not as
  // passed.
  GTEST_SKIP() << "the catalogue has no ball sold by video";
}

}  // namespace
