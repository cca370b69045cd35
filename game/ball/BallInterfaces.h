#pragma once
/// What the ball talks to without knowing it: the contact interfaces every level object,
/// enemy and boss implements, the jump marker, and the interfaces through which the ball
/// reaches pieces of higher folders (the level controller, the carriers, the effect pool).
/// The ball finds an implementer in the loaded scenes when it needs one
/// (`Engine::FindObjectOfType`); none found is skipped, never dereferenced.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace game {

class Ball;

/// A solid object the ball touched (or jumped off).
class ICollisionBall {
 public:
  virtual ~ICollisionBall() = default;
  virtual void CollisionBall(Ball& ball) = 0;
};

/// A trigger area the ball entered.
class ITriggerBall {
 public:
  virtual ~ITriggerBall() = default;
  virtual void TriggerBall(Ball& ball) = 0;
};

/// Marker: an object that launches the ball itself, so the ordinary jump is suppressed on it.
class Ijump {
 public:
  virtual ~Ijump() = default;
};

/// A carrier that slides away when the ball, standing on it, pushes against a wall.
class IMoveBackConner {
 public:
  virtual ~IMoveBackConner() = default;
  /// The carrier's velocity becomes `direction` normalised times its own speed factor.
  virtual void MoveBack(engine::Vec2 direction) = 0;
};

/// Marker: a platform that carries the ball as its child.
class IMakeBallParent {
 public:
  virtual ~IMakeBallParent() = default;
};

/// The level controller as the ball sees it (the game manager).
class IBallLevel {
 public:
  virtual ~IBallLevel() = default;
  /// Root of the level being played (where a released ball is put), or null.
  virtual engine::Transform* MapRoot() = 0;
  /// Revives the ball at the last checkpoint when hearts remain.
  virtual void ComeBackCheckPoint() = 0;
};

/// Shows a pooled effect at a position with its up axis along `up` (the effect pool).
class IEffectPool {
 public:
  virtual ~IEffectPool() = default;
  virtual void ShowEffect(std::string_view effect, engine::Vec3 position, engine::Vec2 up) = 0;
};

}  // namespace game
