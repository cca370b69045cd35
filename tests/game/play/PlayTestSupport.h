#pragma once
// A level played headless for the play tests: the shipped in-game scene and a shipped
// level, a preference store in a fresh folder, recorded analytics.
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/Analytics.h"
#include "game/ball/Ball.h"
#include "game/frame/EventDispatcher.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/frame/FrameTestSupport.h"

namespace playtest {

class PlayWorld : public gametest::GameWorld {
 protected:
  void TearDown() override {
    session.reset();
    GameWorld::TearDown();
  }
  /// Recorded analytics too, in every engine made.
  void Install(engine::Engine& e) override {
    GameWorld::Install(e);
    analytics = std::make_shared<engine::RecordingAnalytics>(e);
    analytics->SetCollectionEnabled(true);
    e.SetService<engine::AnalyticsService>(analytics);
  }
  game::GameManager& Play(const char* level = "levels/grassfield/00.tmj") {
    session.reset();
    session = std::make_unique<game::LevelSession>(level, [this](engine::Engine& e) { Install(e); });
    EXPECT_TRUE(session->ok()) << session->error();
    return session->manager();
  }
  game::Ball& TheBall() { return *session->manager().GetBall(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) session->Step();
  }
  void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

  std::unique_ptr<game::LevelSession> session;
  /// The analytics of the engine made last.
  std::shared_ptr<engine::RecordingAnalytics> analytics;
};

}  // namespace playtest
