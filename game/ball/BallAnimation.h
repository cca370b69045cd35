#pragma once
/// The ball's animation controller with the names of its clips (all played on track 0,
/// looping).

#include <string>

#include "game/ball/AnimationController.h"

namespace game {

class BallAnimation : public AnimationController {
 public:
  std::string idle_Play;  ///< rested 0.5 s on the ground, and after a revive
  std::string run_Play;   ///< a move or jump control pressed while active
  std::string hit_Play;   ///< hit, or fell out of bounds
  std::string lose_Play;  ///< died
  std::string win;        ///< reached the open gate

  void Fields(engine::FieldVisitor& f) override {
    AnimationController::Fields(f);
    f("idle_Play", idle_Play);
    f("run_Play", run_Play);
    f("hit_Play", hit_Play);
    f("lose_Play", lose_Play);
    f("win", win);
  }
};

}  // namespace game
