// The event pump in the frame: platform notices reach the components, a quit is reported,
// keys go to the interface first and then out to the app with whether a button took them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PlatformEvents.h"
#include "engine/ui/UiSystem.h"

namespace {

// Focus and pause go into separate lists, so the tests check the order within each kind but not
// between the two.
class Notices final : public engine::Component {
 public:
  std::vector<bool> focus, pause;
  void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
  void OnApplicationPause(bool paused) override { pause.push_back(paused); }
};

class PlatformEventsTest : public testing::Test {
 protected:
  // SDL's event queue is shared by the whole process, so it is emptied first or events left by an
  // earlier test would show up in this one. The subsystem has to be running before that. The
  // interface is attached here because it is constructed after the pump.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    events.SetInterface(&ui);
    ui.SetScreenSize(1920, 1080);
  }
  // SDL counts subsystem starts, so each successful one in SetUp needs this matching quit.
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
  static void Push(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&ev);
  }
  static void PushWindow(Uint8 what) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = what;
    SDL_PushEvent(&ev);
  }
  static void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = key;
    ev.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&ev);
  }

  // Members are destroyed in reverse order, so the engine outlives the pump and the interface that
  // were built on it.
  engine::Engine e;
  engine::PlatformEvents events{e};  // made first: it runs before the interface
  engine::UiSystem ui{e, nullptr};
};

TEST_F(PlatformEventsTest, PlatformNoticesReachTheComponentsInTheFrame) {
  Notices& n = e.CreateObject("Listener").AddComponent<Notices>();
  // Losing focus gives focus false, entering the background gives pause true, returning gives
  // pause false and gaining focus gives focus true. All four wait in the queue until the frame
  // runs.
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERFOREGROUND);
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(n.focus.empty()) << "nothing before the frame pumps";
  e.Frame(0.016);
  EXPECT_EQ(n.focus, (std::vector<bool>{false, true}));
  EXPECT_EQ(n.pause, (std::vector<bool>{true, false}));
  EXPECT_FALSE(events.quitRequested());
}

TEST_F(PlatformEventsTest, AQuitOrTerminationIsReported) {
  for (Uint32 type : {static_cast<Uint32>(SDL_QUIT), static_cast<Uint32>(SDL_APP_TERMINATING)}) {
    // A new engine and pump for each type, so the quit seen in the first round cannot make the
    // second pass. This pump has no interface attached and still reports the quit.
    engine::Engine other;
    engine::PlatformEvents pump(other);
    Push(type);
    other.Frame(0.016);
    EXPECT_TRUE(pump.quitRequested()) << type;
  }
}

TEST_F(PlatformEventsTest, KeysGoToTheInterfaceFirstThenToTheAppWithoutRepeats) {
  auto& go = e.CreateObject("Pause button");
  engine::Button& pause = go.AddComponent<engine::Button>();
  pause.actionName = "Pause";
  std::vector<std::pair<SDL_Keycode, bool>> keys;
  // F3 has no button and arrives as false, its repeat adds no entry, and Escape arrives as true
  // because it maps to the "Pause" action. The button is found by action name alone; it has no
  // canvas or rect here.
  events.keyDown.Subscribe([&](std::int32_t key, bool answered) { keys.emplace_back(key, answered); });
  PushKey(SDLK_F3);
  PushKey(SDLK_F3, /*repeat=*/true);
  PushKey(SDLK_ESCAPE);
  e.Frame(0.016);
  EXPECT_EQ(keys, (std::vector<std::pair<SDL_Keycode, bool>>{{SDLK_F3, false}, {SDLK_ESCAPE, true}}))
      << "Escape is answered by the pause button";
  // No key-up is pushed, so the button stays held after the frame.
  EXPECT_TRUE(pause.isHeld()) << "the interface had the key in the same frame";
}

}  // namespace
