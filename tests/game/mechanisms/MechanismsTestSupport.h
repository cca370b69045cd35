#pragma once
// The ball's headless world (flat ground, the shipped ball, hearts counted by a stand-in
// level controller) with the traps and shooters made from their shipped templates, and
// silent clips for the sounds they play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Template.h"
#include "game/ball/Ball.h"
#include "tests/game/ball/BallTestSupport.h"

namespace mechtest {

using Status = game::Ball::BallStatus;

class MechWorld : public balltest::BallWorld {
 protected:
  void SetUp() override {
    BallWorld::SetUp();
    engine::RegisterAudioTypes(engine.types());  // guns carry their own sound
    sound.reset();
    sound = std::make_unique<balltest::SoundLog>(
        engine, std::vector<std::string>{"ball_jump", "ball_hit", "ball_win", "ball_die", "bounce",
                                         "bullet_hit", "gun_fire", "press_slam"});
  }

  /// The shipped template `templates/mechanisms/<name>.json` with its root at `at`, placed
  /// before it wakes (as a level places it: what remembers its place sees this one).
  engine::GameObject& Make(const std::string& name, engine::Vec2 at, float rotation = 0.0f) {
    const nlohmann::json doc = {{"root",
                                 {{"template", "templates/mechanisms/" + name + ".json"},
                                  {"position", {at.x, at.y}},
                                  {"rotation", rotation}}}};
    auto r = engine::Templates::InstantiateDocument(engine, doc, name + " in a test");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    if (!r.ok()) return engine.CreateObject("missing " + name);
    return *r.root;
  }
  /// An empty object at `at` (an end point, a target).
  engine::Transform& Point(engine::Vec2 at, const char* name = "Point") {
    auto& go = engine.CreateObject(name);
    go.transform().SetPosition({at.x, at.y, 0});
    return go.transform();
  }
  /// Steps until `done` or `limit` steps; the steps run.
  int StepsUntil(const std::function<bool()>& done, int limit) {
    int n = 0;
    while (n < limit && !done()) {
      Steps(1);
      ++n;
    }
    return n;
  }
  double Now() { return static_cast<double>(engine.time().fixedStepCount) * engine.time().fixedDeltaTime; }
  /// The highest rise of the ball's centre over 6 s above where it was at the step `thrown`
  /// first held; -1 when it never did.
  float Rise(game::Ball& ball, const std::function<bool()>& thrown) {
    float launch = 0, top = -1e9f;
    bool up = false;
    for (int s = 0; s < 300; ++s) {
      Steps(1);
      const float y = ball.transform().position().y;
      if (!up && thrown()) {
        up = true;
        launch = y;
      }
      if (up) top = std::max(top, y);
    }
    return up ? top - launch : -1.0f;
  }
};

}  // namespace mechtest
