#pragma once
/// Boss 4's flying cycle, started by `Attack` and run step by step without end:
///  1. `Flip`: to the hover point farther from where it is, over `timeFlip` s;
///  2. `LaserPrepare`: from the ball's position b now, the sweep runs at hover height from
///     the nearer of (b.x ∓ `kSweepHalf`) to the farther one, then back to the far hover point;
///  3. `LaserIn`: "Skill_1", 0.533 s later to the first target in 1 s;
///  4. `LaserSweep`: the laser on, to the second target in 1 s;
///  5. `LaserOut`: the laser off, to the far hover point in 1 s;
///  6. `LaserEnd`: "EndSkill_1", 0.533 s;
///  7. `Dive`: "Skill_2"; 2 s later the ball's position is read; 1 s later the dive there (raised
///     by `kDiveLift` so the boss stops over the floor) in `timeAttack2` s;
///  8. `Stunned`: the camera shakes and the landing sound plays; it lies where it arrived, in `Block` for
///  `timeBlock` ("Shock", the shock
///     sound): low enough for the ball's jump to reach its top, the only stomp window;
///  9. `Rise`: "EndSkill_2" for 2.133 s; 10. `Return`: a hover point at random, 2 s later
///     there in 1 s; then the flip again.
/// The cycle is an owned routine: `StopCycle` drops its pending move or wait (a hit, the
/// death, the player's loss, disabling); `Resume` goes on at the step it stopped in (a hit
/// during the stun resumes at the rise).

#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/bosses/BossAttack.h"

namespace game {

class Boss4Animation;
class Laser;

class BossAttack4 : public BossAttack {
 public:
  enum class Step { Idle, Flip, LaserIn, LaserSweep, LaserOut, LaserEnd, Dive, Stunned, Rise, Return };

  /// Half the sweep's width around the ball, world units.
  static constexpr float kSweepHalf = 1.5f;
  static constexpr float kSweepSeconds = 1.0f;
  static constexpr float kDiveReadSeconds = 2.0f;
  static constexpr float kDiveDelaySeconds = 1.0f;
  static constexpr float kRiseDelaySeconds = 2.0f;
  static constexpr float kRiseSeconds = 1.0f;
  /// How far above the ball's read centre the dive ends (the boss's bottom stays over the
  /// floor), world units.
  static constexpr float kDiveLift = 0.6f;

  /// The hover points, world units; `maxPointLeft`'s height is the sweep's.
  engine::Vec2 maxPointLeft{-6.0f, 5.5f};
  engine::Vec2 maxPointRight{6.0f, 5.5f};
  engine::Ref<Laser> laser;
  float timeFlip = 1.5f;
  float timeAttack2 = 0.8f;
  /// The clip of the dive.
  std::string soundDive;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Only sets `Attack`: the cycle turns by itself.
  void BeforAttack() override;
  /// `Attack` and the cycle from its first step.
  void Attack(std::function<void()> callback = {}) override;

  /// Of the hover points, the one farther from `from` (equal: the right one).
  engine::Vec2 Farther(engine::Vec2 from) const;
  /// The sweep's first and second targets and its end, from ball `b` and boss `p`.
  void DoAttackBall1(engine::Vec3 b, engine::Vec3 p);
  void StopCycle();
  /// Goes on at the step it stopped in (from that step's start).
  void Resume();
  /// Goes on at `at`.
  void Resume(Step at) {
    m_step = at;
    Resume();
  }

  Step step() const { return m_step; }
  bool Running() const { return m_running; }
  engine::Vec3 firstTarget() const { return m_first; }
  engine::Vec3 secondTarget() const { return m_second; }
  engine::Vec3 finalTarget() const { return m_final; }
  /// Where the dive goes; valid once read (`diveRead`).
  engine::Vec3 diveTarget() const { return m_dive; }
  bool diveRead() const { return m_diveRead; }

 private:
  void Run(Step s);
  void MoveTo(engine::Vec3 to, float seconds, bool linear, Step next);
  void Wait(float seconds, std::function<void()> then);
  void SetLaser(bool on);
  engine::Vec3 BallPosition() const;
  Boss4Animation* Anim() const;

  Step m_step = Step::Idle;
  bool m_running = false;
  engine::TweenHandle m_routine;
  engine::Vec3 m_first{}, m_second{}, m_final{}, m_dive{};
  bool m_diveRead = false;
};

}  // namespace game
