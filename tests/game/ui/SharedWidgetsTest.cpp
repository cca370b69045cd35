// The small widgets the HUD, the pause page and the home screen share: the on/off switch,
// the item counter, the time to the next heart and the draining retry cover.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/platform/DataPath.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/CountHeartTime.h"
#include "game/data/DateText.h"
#include "game/frame/EventDispatcher.h"
#include "game/ui/Btn_Retry.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/EventOpenPage.h"
#include "game/ui/ItemListen.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextHeartCountDown.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace {

using game::ItemID;

// Fixture for the widget tests: Launch() supplies the player data and a headless loop steps the
// engine. Objects from Widget() are created deferred, so a test wires the component fields first
// and then calls FinishConstruction on the topmost one.
class Widgets : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    data = &Launch();
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
  }
  void TearDown() override {
    // The loop was built on the engine, so it goes before the base class tears the world down.
    loop.reset();
    GameWorld::TearDown();
  }
  game::PlayerData& Record() { return data->PlayerData(); }
  // Sets an absolute amount by adding the difference to what is owned: from 4 hearts to 0 it adds
  // a stack of -4. The change therefore goes through AddItem like a gain in play, and the widgets
  // are expected to react to it.
  void SetAmount(ItemID id, int amount) {
    const int have = Record().GetItemStackByID(id).Amount;
    Record().AddItem(game::ItemStack(id, amount - have));
  }
  // Created on the first call and shared by the widgets of one test, so a second Make() puts its
  // widget on the same canvas.
  engine::GameObject& Canvas() {
    if (!canvas) {
      canvas = &engine->CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
    }
    return *canvas;
  }
  engine::GameObject& Widget(const char* name, engine::GameObject& parent, engine::Vec2 size = {200, 100}) {
    auto& go = engine->CreateObjectDeferred(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().sizeDelta = size;
    return go;
  }

  game::DataManager* data = nullptr;
  engine::GameObject* canvas = nullptr;
  std::unique_ptr<engine::HeadlessLoop> loop;
};

// ---- SliderSetting --------------------------------------------------------------------

struct Switch {
  game::SliderSetting* setting;
  engine::Slider* slider;
  game::DisplayObjects* note;
  engine::GameObject* off;
  engine::GameObject* on;
};

class Switches : public Widgets {
 protected:
  /// A switch 300 wide, on the canvas or in `row` at `at`, toggled by `toggle` too when set.
  Switch Make(engine::GameObject* row = nullptr, engine::Button* toggle = nullptr, engine::Vec2 at = {}) {
    auto& root = Widget("Switch", row ? *row : Canvas(), {300, 100});
    root.GetComponent<engine::RectTransform>()->anchoredPosition = at;
    auto& slider = root.AddComponent<engine::Slider>();
    root.AddComponent<engine::Image>();
    auto& off = Widget("Off", root);
    auto& on = Widget("On", root);
    auto& note = root.AddComponent<game::DisplayObjects>();
    // The order matters: index 0 is the "off" look and index 1 the "on" look.
    note.lstObj = {&off, &on};
    auto& setting = root.AddComponent<game::SliderSetting>();
    setting.slider = &slider;
    setting.bgNote = &note;
    setting.btn_Toggle = toggle;
    // The tree is finished only after slider, note and button are wired, then gets one frame
    // before the test touches it.
    engine->FinishConstruction(root);
    loop->RunFrames(1);
    return {&setting, &slider, &note, &off, &on};
  }
};

// The middle counts as on: 0.5 snaps to 1 and 0.49 to 0. Going from 1.0 to 0.6 ends on again,
// which is the case where the state stays but the callback must still be called.
TEST_F(Switches, ReleaseSnapsToTheNearerEndAndReportsEveryTime) {
  Switch s = Make();
  std::vector<bool> calls;
  s.setting->callback = [&](bool on) { calls.push_back(on); };
  struct Case {
    float at;
    bool on;
  };
  // Each release after the value was moved (as a drag moves it); a release where nothing
  // moved is a tap, which toggles (TapsAnywhereToggle).
  const Case cases[] = {{0.5f, true}, {0.49f, false}, {0.99f, true}, {0.01f, false},
                        {1.0f, true}, {0.6f, true},   {0.0f, false}};
  std::vector<bool> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    // Each value differs from the end the previous release snapped to, so no release in the table
    // is taken for a tap.
    s.slider->SetValueWithoutNotify(c.at);
    s.slider->OnPointerUp({});  // the slider's own release, as the pointer path calls it
    EXPECT_FLOAT_EQ(s.slider->value(), c.on ? 1.0f : 0.0f);
    EXPECT_EQ(s.on->activeSelf(), c.on);
    EXPECT_EQ(s.off->activeSelf(), !c.on);
    expected.push_back(c.on);
  }
  EXPECT_EQ(calls, expected) << "one call per release, also when the state stayed";
}

TEST_F(Switches, DraggingWithTheFingerSnapsWhenItLifts) {
  engine::UiSystem ui(*engine, nullptr);
  ui.SetScreenSize(1920, 1080);
  Switch s = Make();
  std::vector<bool> calls;
  s.setting->callback = [&](bool on) { calls.push_back(on); };
  s.setting->ShowDefaul(false);
  // No frame runs after this, so the rects have to be laid out by hand before the pointer
  // positions can land on the switch.
  ui.LayoutAll();
  // The switch is 300 wide at the canvas centre (960, 540); 1080p screen pixels are canvas units.
  auto px = [](float t) { return engine::Vec2{810.0f + 300.0f * t, 540.0f}; };
  ui.PointerDown(1, px(0.1f));
  ui.PointerMove(1, px(0.5f));
  ui.PointerMove(1, px(0.7f));
  EXPECT_NEAR(s.slider->value(), 0.7f, 0.02f) << "follows the finger while held";
  // Also covers ShowDefaul(false) above: neither setting the start state nor moving the knob
  // reports anything, only the release does.
  EXPECT_TRUE(calls.empty());
  ui.PointerUp(1, px(0.7f));
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
  // The way back, with a new pointer id: from 0.8 to 0.3 of the width, x 1050 to 900, which is
  // below the middle and snaps to off.
  ui.PointerDown(2, px(0.8f));
  ui.PointerMove(2, px(0.3f));
  ui.PointerUp(2, px(0.3f));
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(s.off->activeSelf());
}

TEST_F(Switches, TapsAnywhereToggle) {
  engine::UiSystem ui(*engine, nullptr);
  ui.SetScreenSize(1920, 1080);
  // The switch's row: a wide cell with a label, the switch at its right end.
  auto& row = Widget("Row", Canvas(), {900, 100});
  row.AddComponent<engine::Image>();
  auto& rowButton = row.AddComponent<engine::Button>();
  auto& label = Widget("Label", row, {400, 80});
  label.GetComponent<engine::RectTransform>()->anchoredPosition = {-200, 0};
  engine->FinishConstruction(row);
  // The row is 900 wide around x 960, so it ends at 1410. An offset of 300 puts the switch's
  // centre at 1260, and its 300 units end at the same edge.
  Switch s = Make(&row, &rowButton, {300, 0});
  std::vector<bool> calls;
  s.setting->callback = [&](bool on) { calls.push_back(on); };
  s.setting->ShowDefaul(true);
  ui.LayoutAll();
  // Canvas units are 1080p screen pixels (y down); the switch spans x 1110..1410.
  auto tap = [&](std::int64_t id, engine::Vec2 canvas) {
    // Turns the y-down canvas point into a screen point with y up. At y 540 both are the same
    // (1080 - 540), which is why the drags below can pass their points unconverted.
    const engine::Vec2 px{canvas.x, 1080.0f - canvas.y};
    ui.PointerDown(id, px);
    ui.PointerUp(id, px);
  };
  tap(1, {1380, 540});  // on the knob, at the "on" end
  EXPECT_FALSE(s.setting->IsOn()) << "the knob toggles it";
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
  tap(2, {1140, 540});  // on the track near the "off" end where the knob now sits
  EXPECT_TRUE(s.setting->IsOn());
  tap(3, {700, 540});  // on the label
  EXPECT_FALSE(s.setting->IsOn()) << "the label toggles it";
  tap(4, {600, 540});  // on the row's empty part
  EXPECT_TRUE(s.setting->IsOn());
  EXPECT_TRUE(s.on->activeSelf());
  // Exactly one call per tap. The switch lies inside the row that carries the toggle button, so a
  // tap on it handled by both would flip the state twice and end where it began.
  EXPECT_EQ(calls, (std::vector<bool>{false, true, false, true}));
  // A drag still moves the knob and snaps where it ends.
  ui.PointerDown(5, {1380, 540});
  ui.PointerMove(5, {1300, 540});
  ui.PointerMove(5, {1150, 540});
  // Ends at (1150 - 1110) / 300, about 0.13 of the width, so it snaps to off. The next drag ends
  // at 1300, about 0.63, and snaps to on.
  ui.PointerUp(5, {1150, 540});
  EXPECT_FALSE(s.setting->IsOn());
  ui.PointerDown(6, {1150, 540});
  ui.PointerMove(6, {1200, 540});
  ui.PointerMove(6, {1300, 540});
  ui.PointerUp(6, {1300, 540});
  EXPECT_TRUE(s.setting->IsOn()) << "dragged past the middle";
}

TEST_F(Switches, ShowDefaulIsImmediateAndShowSlidesInATenthOfASecondEvenWhenPaused) {
  Switch s = Make();
  s.setting->ShowDefaul(true);
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
  EXPECT_TRUE(s.on->activeSelf());
  EXPECT_FALSE(s.off->activeSelf());
  s.setting->ShowDefaul(false);
  EXPECT_FLOAT_EQ(s.slider->value(), 0.0f);
  EXPECT_TRUE(s.off->activeSelf());

  // With the time scale at 0 the slide can only advance on unscaled time; on scaled time the knob
  // would stay at 0.
  engine->time().timeScale = 0.0f;  // the switches sit on the pause page
  s.setting->Show(true);
  EXPECT_TRUE(s.on->activeSelf()) << "the look changes at once";
  // Half of the 0.1 s slide. The wide bounds only ask that the knob is under way, not for an exact
  // curve or frame count.
  loop->RunSeconds(0.05);
  EXPECT_GT(s.slider->value(), 0.2f);
  EXPECT_LT(s.slider->value(), 0.8f);
  loop->RunSeconds(0.1);
  EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
}

// ---- ItemListen -----------------------------------------------------------------------

struct Counter {
  game::ItemListen* listen;
  engine::Text* text;
  engine::Image* icon;
  engine::Button* plus;
};

class Counters : public Widgets {
 protected:
  // The item amounts are set before this is called, so the first text shows what the counter reads
  // at its start. Without `withPlus` btn_Plus stays null, which the counter has to accept.
  Counter Make(ItemID id, const char* after, bool withPlus = false) {
    auto& root = Widget("Counter", Canvas());
    auto& label = Widget("Amount", root).AddComponent<engine::Text>();
    auto& icon = Widget("Icon", root).AddComponent<engine::Image>();
    engine::Button* plus = nullptr;
    if (withPlus) {
      auto& p = Widget("Plus", root);
      p.AddComponent<engine::Image>();
      plus = &p.AddComponent<engine::Button>();
    }
    auto& listen = root.AddComponent<game::ItemListen>();
    listen.txt_Amount = &label;
    listen.icon = &icon;
    listen.IdItem = id;
    listen.textAfter = after;
    listen.btn_Plus = plus;
    engine->FinishConstruction(root);
    loop->RunFrames(1);
    return {&listen, &label, &icon, plus};
  }
};

TEST_F(Counters, AmountFollowedByTextAfterAndTheItemsIconFollowingEveryChange) {
  SetAmount(ItemID::Coin, 600);
  Counter coins = Make(ItemID::Coin, " x");
  EXPECT_EQ(coins.text->text, "600 x");
  const game::ItemData* def = data->GetItemDataByID(ItemID::Coin);
  ASSERT_NE(def, nullptr);
  // Without this check the comparison below would also pass if both paths were empty.
  EXPECT_FALSE(def->Icon().path.empty());
  EXPECT_EQ(coins.icon->sprite.path, def->Icon().path);
  Record().AddItem(game::ItemStack(ItemID::Coin, 150));
  // Read straight after AddItem with no frame in between: the counter reacts to the change itself
  // and does not wait for an update.
  EXPECT_EQ(coins.text->text, "750 x");
  SetAmount(ItemID::Free_Heart, 1);
  EXPECT_EQ(coins.text->text, "750 x") << "only hearts become unlimited";
}

// The heart amount goes on changing behind the infinity sign. Once Free_Heart is back to 0 the
// counter shows the last amount set, 9, and does not cap it at the 6 in its suffix.
TEST_F(Counters, HeartsShowInfinityWhileFreeHeartIsOwned) {
  SetAmount(ItemID::Heart, 4);
  SetAmount(ItemID::Free_Heart, 0);
  Counter hearts = Make(ItemID::Heart, "/6");
  EXPECT_EQ(hearts.text->text, "4/6");
  SetAmount(ItemID::Free_Heart, 1);
  EXPECT_EQ(hearts.text->text, game::ItemListen::kInfinity);
  for (int amount : {0, 2, 9}) {
    SetAmount(ItemID::Heart, amount);
    EXPECT_EQ(hearts.text->text, game::ItemListen::kInfinity) << amount << " hearts";
  }
  SetAmount(ItemID::Free_Heart, 0);
  EXPECT_EQ(hearts.text->text, "9/6");
}

TEST_F(Counters, HiddenCounterCatchesUpWhenShownAgain) {
  SetAmount(ItemID::Coin, 10);
  Counter coins = Make(ItemID::Coin, "");
  coins.listen->gameObject().SetActive(false);
  Record().AddItem(game::ItemStack(ItemID::Coin, 5));
  EXPECT_EQ(coins.text->text, "10") << "not listening while hidden";
  // 10 + 5 = 15 appears with no further change of the record and no frame run, so the counter
  // reads the amount again when it is enabled.
  coins.listen->gameObject().SetActive(true);
  EXPECT_EQ(coins.text->text, "15");
}

// The widgets of this folder ask for pages by an event; the page system answers (pages/).
std::vector<game::PageRequest> g_requests;
// A free function, so the handler made for RemoveListener names the same target as the one given
// to AddListener. It has no object to store into, hence the global list.
void RecordRequest(const game::EventStruct::EventOpenPage& e) { g_requests.push_back(e.page); }
// Listens for page requests for as long as it lives. The list is global and cleared on
// construction, so only one of these should exist at a time; a second would empty what the first
// has seen.
class PageRequests {
 public:
  explicit PageRequests(engine::Engine& e) : m_engine(e) {
    g_requests.clear();
    game::EventDispatcher::AddListener(m_engine, game::MakeHandler(&RecordRequest));
  }
  // The handler must be gone before the next test, or its requests would be recorded by a leftover
  // registration.
  ~PageRequests() { game::EventDispatcher::RemoveListener(m_engine, game::MakeHandler(&RecordRequest)); }
  const std::vector<game::PageRequest>& seen = g_requests;

 private:
  engine::Engine& m_engine;
};

TEST_F(Counters, PlusAsksForTheShop) {
  Counter coins = Make(ItemID::Coin, "", true);
  ASSERT_NE(coins.plus, nullptr);
  PageRequests requests(*engine);
  // Emits the click directly, so this test needs neither a UiSystem nor a layout.
  coins.plus->onClick.Emit();
  ASSERT_EQ(requests.seen.size(), 1u);
  EXPECT_EQ(requests.seen[0], game::PageRequest::Shop);
}

// ---- TextHeartCountDown ---------------------------------------------------------------

TEST(HeartCountDownFormat, MinutesAndSecondsWithAtLeastTwoDigitsEach) {
  struct Row {
    long long seconds;
    const char* text;
  };
  // Minutes never roll over into hours: 3600 s is 60:00 and 6000 s is 100:00. A negative span
  // shows as 00:00, and 247 s is 4 * 60 + 7, so 04:07.
  const Row rows[] = {{0, "00:00"},   {7, "00:07"},    {59, "00:59"},   {60, "01:00"},    {247, "04:07"},
                      {899, "14:59"}, {3599, "59:59"}, {3600, "60:00"}, {6000, "100:00"}, {-5, "00:00"}};
  for (const Row& r : rows)
    EXPECT_EQ(game::TextHeartCountDown::Format(game::CountHeartTime::Span(r.seconds)), r.text) << r.seconds;
}

// Builds the label and, only where a test asks for it, the heart timer it follows. Without
// StartTimer() the widget runs with no timer made by the test.
class HeartCountDown : public Widgets {
 protected:
  void StartTimer() {
    Record().Time_HeartStr = game::DateText::Format(clock->Now());  // an interval starting now
    auto& go = engine->CreateObject("Hearts");
    timer = &go.AddComponent<game::CountHeartTime>();
    // 900 s, so an interval that has just begun would read 15:00; the test below uses that text to
    // tell that the label has moved.
    timer->timeCountDown = 900;
  }
  game::TextHeartCountDown* Make() {
    auto& root = Widget("Heart timer", Canvas());
    auto& holder = Widget("CountDown", root);
    label = &Widget("Label", holder).AddComponent<engine::Text>();
    auto& c = root.AddComponent<game::TextHeartCountDown>();
    c.txtCountDown = label;
    // The hidden object is a child, not the one carrying the component. Hiding the holder leaves
    // the component active, so it can show the holder again when the hearts drop below six.
    c.CountDown = &holder;
    countDown = &holder;
    engine->FinishConstruction(root);
    loop->RunFrames(1);
    return &c;
  }
  game::CountHeartTime* timer = nullptr;
  engine::Text* label = nullptr;
  engine::GameObject* countDown = nullptr;
};

TEST_F(HeartCountDown, ShownExactlyBelowSixHearts) {
  SetAmount(ItemID::Heart, 5);
  Make();
  EXPECT_TRUE(countDown->activeSelf());
  struct Step {
    int hearts;
    bool shown;
  };
  // Crosses the limit in both directions and by more than one heart; 5 is the highest amount that
  // shows the countdown.
  for (const Step& s : {Step{6, false}, Step{5, true}, Step{0, true}, Step{7, false}, Step{5, true}}) {
    SetAmount(ItemID::Heart, s.hearts);
    EXPECT_EQ(countDown->activeSelf(), s.shown) << s.hearts << " hearts";
  }
  SetAmount(ItemID::Free_Heart, 1);
  EXPECT_TRUE(countDown->activeSelf()) << "unlimited hearts still count down below six";

  SetAmount(ItemID::Heart, 6);
  // A second widget on the same canvas; Make() points label and countDown at the new one, so the
  // check below is about its first frame and not about the earlier changes.
  Make();
  EXPECT_FALSE(countDown->activeSelf()) << "a full stock hides it from the first frame";
}

TEST_F(HeartCountDown, FollowsTheHeartTimerOnlyWhileEnabled) {
  SetAmount(ItemID::Heart, 3);
  StartTimer();
  auto* c = Make();
  Run(3.0);
  // Kept as a copy, to tell later whether the label stood still while disabled and moved on
  // afterwards.
  const std::string ticking = label->text;
  EXPECT_EQ(ticking, game::TextHeartCountDown::Format(timer->TimeNeeded()));
  EXPECT_NE(ticking, "");
  EXPECT_NE(ticking, "15:00") << "the label moved with the timer";

  c->SetEnabled(false);
  Run(5.0);
  EXPECT_EQ(label->text, ticking) << "no updates while disabled";
  c->SetEnabled(true);
  // Seven seconds have passed since the copy, five of them disabled. The label must match the
  // timer again, not resume from the old text.
  Run(2.0);
  EXPECT_EQ(label->text, game::TextHeartCountDown::Format(timer->TimeNeeded())) << "registered again";
  EXPECT_NE(label->text, ticking);
}

// ---- Btn_Retry ------------------------------------------------------------------------

TEST_F(Widgets, RetryCoverDrainsLinearlyInFiveSecondsAndHides) {
  auto& root = Widget("Retry", Canvas());
  auto& coverGo = Widget("Cover", root);
  auto& cover = coverGo.AddComponent<engine::Image>();
  // fillAmount only affects how an image is drawn when its type is Filled.
  cover.type = engine::ImageType::Filled;
  auto& retry = root.AddComponent<game::Btn_Retry>();
  retry.objDisable = &cover;
  engine->FinishConstruction(root);
  // Hidden on purpose before the run, so the check after RunCountDownt proves that the call itself
  // shows the cover.
  coverGo.SetActive(false);
  loop->RunFrames(1);

  retry.RunCountDownt();
  EXPECT_TRUE(coverGo.activeSelf());
  EXPECT_FLOAT_EQ(cover.fillAmount, 1.0f);
  loop->RunSeconds(2.5);
  EXPECT_NEAR(cover.fillAmount, 0.5f, 0.02f) << "linear: half way at half time";
  EXPECT_TRUE(coverGo.activeSelf());
  // Four of the five seconds are over: 1 - 4 / 5 = 0.2.
  loop->RunSeconds(1.5);
  EXPECT_NEAR(cover.fillAmount, 0.2f, 0.02f);
  // 5.1 s in total, just past the end, so the last step of the drain and the hiding have both
  // happened.
  loop->RunSeconds(1.1);
  EXPECT_FALSE(coverGo.activeSelf()) << "hidden when drained";
  EXPECT_NEAR(cover.fillAmount, 0.0f, 1e-4f);
}

}  // namespace
