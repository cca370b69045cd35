// Scene loads replace the loaded scene, complete on a later frame and spare survivors.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/Log.h"

using bqtest::Journal;
using bqtest::Recorder;

namespace {

/// Asks for scene 1 from inside a frame, once armed.
class Requester : public engine::Component {
 public:
  bool armed = false;
  std::uint64_t askedIn = 0;
  void Update() override {
    if (!armed) return;
    // Disarmed before asking, so the scene is requested once and not again in each later frame.
    armed = false;
    askedIn = gameObject().engine().time().frameCount;
    gameObject().engine().scenes().LoadSceneAsync(1);
  }
};

TEST(Scenes, AsyncLoadReplacesSceneOnALaterFrameAndKeepsSurvivors) {
  Journal().clear();
  engine::Engine e;
  engine::HeadlessLoop loop(e);
  // The builder fills the scene: Boot belongs to it and goes with it, while Keeper is marked to
  // outlive the next load.
  e.scenes().Register(0, "Loading", [](engine::Engine& en) {
    auto& boot = en.CreateObject("Boot");
    boot.AddComponent<Recorder>("boot");
    boot.AddComponent<Requester>();
    auto& keep = en.CreateObject("Keeper");
    keep.AddComponent<Recorder>("keep");
    en.DontDestroyOnLoad(keep);
    return true;
  });
  e.scenes().Register(1, "Home", [](engine::Engine& en) {
    en.CreateObject("Home").AddComponent<Recorder>("home");
    return true;
  });
  std::vector<int> loaded;
  std::vector<std::uint64_t> loadedAt;
  e.scenes().sceneLoaded.Subscribe([&](int index) {
    loaded.push_back(index);
    loadedAt.push_back(e.time().frameCount);
  });

  e.scenes().LoadScene(0);
  // LoadScene() completes within the call: the handler has already run and no frame has passed.
  EXPECT_EQ(loaded, std::vector<int>{0});
  loop.RunFrames(1);

  Requester* req = e.Find("Boot")->GetComponent<Requester>();
  req->armed = true;
  loop.RunFrames(1);
  // Copied now because the requester sits on Boot, which the next frame destroys along with it.
  const auto requested = req->askedIn;
  ASSERT_EQ(requested, e.time().frameCount);
  EXPECT_NE(e.Find("Boot"), nullptr) << "the load must not complete in the frame it was asked for";
  loop.RunFrames(1);
  ASSERT_EQ(loaded, (std::vector<int>{0, 1}));
  // The handler noted the frame in which the load completed, and it must come after the one that
  // asked.
  EXPECT_GT(loadedAt[1], requested);
  EXPECT_EQ(e.Find("Boot"), nullptr);
  EXPECT_NE(e.Find("Home"), nullptr);
  EXPECT_NE(e.Find("Keeper"), nullptr);
  EXPECT_EQ(e.scenes().activeSceneName(), "Home");
  const auto& j = Journal();
  // Boot was truly destroyed, hooks included, and not just hidden from Find(); Keeper's component
  // never got that hook.
  EXPECT_NE(std::find(j.begin(), j.end(), "boot.OnDestroy"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "keep.OnDestroy"), j.end());
}

TEST(Scenes, UnknownIndexIsLoggedAndIgnored) {
  engine::Engine e;
  engine::LogCapture log;
  // Nothing is registered in this engine, so any index is unknown. The request leaves a log line
  // and no load pending.
  e.scenes().LoadSceneAsync(7);
  EXPECT_FALSE(e.scenes().isLoading());
  EXPECT_TRUE(log.Contains("no scene with index 7"));
}

}  // namespace
