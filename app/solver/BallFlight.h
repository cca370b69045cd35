#pragma once
/// Where a ball in the air comes down: the ball's body as a point under the level's gravity,
/// its drag and the steering impulse it gets in the air, stepped like the physics steps until
/// it touches the terrain or falls into a fall zone. The solver scores a ball in the air by
/// its landing, so a jump that will end in a gap counts as the fall it is before it happens.
/// Rolling, bounces and moving objects are left out: it is a guess, used only to rank.
#include <string>

#include "engine/core/Math.h"
#include "game/play/RouteField.h"

namespace app {

struct BallModel {
  float gravity = -9.81f;     ///< world gravity, units/s^2
  float gravityScale = 1.0f;  ///< the body's factor on it
  float drag = 0.0f;          ///< linear damping, 1/s
  float airImpulse = 0.0f;    ///< steering change of speed per step in the air, units/s
  float radius = 0.5f;        ///< units
  float step = 0.02f;         ///< seconds per physics step
  /// The numbers of the ball template (`Rigidbody2D`, `BallMove`, `CircleCollider2D`);
  /// the defaults above where one is missing.
  static BallModel FromTemplate(const std::string& templatePath);
  /// The speed steering holds in the air (impulse against drag), units/s.
  float AirTopSpeed() const;
};

struct Landing {
  bool airborne = false;  ///< false: touching something already
  bool fell = false;      ///< ends in a fall zone or below the level
  engine::Vec2 at;        ///< where it touches down
  float seconds = 0;      ///< until then
};

/// Follows the ball from `p` with velocity `v` while steering `steer` (-1 left, 0, +1
/// right), at most `maxSeconds`.
Landing PredictLanding(const BallModel& model, const game::RouteField& field, engine::Vec2 p, engine::Vec2 v,
                       int steer, float maxSeconds = 3.0f);

}  // namespace app
