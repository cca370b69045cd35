#pragma once
/// The hub of the player's ball: finds its other components, holds its status and offers
/// the operations through which the game hurts, protects, revives, finishes and kills it.
/// Hearts are not counted here: a hit is reported on the event bus (`EventInGame`
/// `GetAttack`) and the level controller answers with `GetProtect` or `SetUpBallLose`.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/ItemData.h"
#include "game/frame/Singleton.h"

namespace game {

class BallMove;
class BallCollider;
class BallAnimation;
class BallEffect;
class BallSound;

/// A scene singleton: `Ball::Instance()` is the ball of the level on screen.
class Ball : public Singleton<Ball> {
 public:
  enum class BallStatus : std::int32_t { Active = 0, Win = 1, Block = 2, Die = 3, Protect = 4 };

  /// Current status; out-of-bounds zones write it directly.
  BallStatus status = BallStatus::Active;
  engine::Ref<BallMove> ballMove;
  engine::Ref<BallCollider> ballCollider;
  engine::Ref<BallAnimation> ballAnimation;
  engine::Ref<BallEffect> ballEffect;
  engine::Ref<BallSound> ballSound;
  /// Item record of the ball skin in use (empty until the first frame finds one).
  ItemData ballData;

  void Awake() override;
  void Start() override;

  BallMove* GetBallMove() const { return ballMove.Get(); }
  BallCollider* GetBallCollider() const { return ballCollider.Get(); }
  BallAnimation* GetBallAnimation() const { return ballAnimation.Get(); }
  BallEffect* GetBallEffect() const { return ballEffect.Get(); }
  BallSound* GetBallSound() const { return ballSound.Get(); }

  /// Controls work and contacts are dispatched (`Active` or `Protect`).
  bool IsPlaying() const { return status == BallStatus::Active || status == BallStatus::Protect; }

  /// Hit for `dame` hearts; only in `Active` and `Block`.
  void GetAttack(int dame, bool sound);
  /// Short invulnerability with a flash; back to `Active` when the flash ends, unless the
  /// status changed meanwhile.
  void GetProtect();
  void SetUpBallLose();
  /// Puts the ball at (position, 0), upright and idle; velocity and status are kept.
  void Relife(engine::Vec2 position);
  void SetUpBallWin();
};

}  // namespace game

template <>
struct engine::EnumNames<game::Ball::BallStatus> {
  static constexpr std::array<std::pair<game::Ball::BallStatus, std::string_view>, 5> names{
      {{game::Ball::BallStatus::Active, "Active"},
       {game::Ball::BallStatus::Win, "Win"},
       {game::Ball::BallStatus::Block, "Block"},
       {game::Ball::BallStatus::Die, "Die"},
       {game::Ball::BallStatus::Protect, "Protect"}}};
};
