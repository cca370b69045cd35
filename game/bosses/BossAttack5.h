#pragma once
/// Boss 5's strike over the whole arena. Each `Attack` (a landing) draws `amountPoint`
/// distinct spots among the whole-unit x positions `kSpotMin`..`kSpotMax`, shows a warning on
/// each for `timeShowWarning` s, then drops a bullet on each spot or thrusts a spike up from
/// it, the two kinds in turn starting with bullets, and stuns the boss (`Block` for
/// `timeBlock`). `BeforAttack` is the framework's (upright, the start clip, a jump).
///
/// The warnings, bullets and spikes are pools made on the first frame, one of each per spot,
/// and reused: a hazard still out from the last strike is moved to its new spot. A strike
/// still waiting on its warnings when another landing comes is replaced by the new one.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/bosses/BossAttack.h"

namespace engine {
class GameObject;
}

namespace game {

class BossAttack5 : public BossAttack {
 public:
  /// The strike's spots are the whole units from `kSpotMin` to `kSpotMax`, world x.
  static constexpr int kSpotMin = -9;
  static constexpr int kSpotMax = 9;
  static constexpr int kSpots = kSpotMax - kSpotMin + 1;

  /// Spots per strike; more than `kSpots` (or than the pools hold) are not drawn.
  int amountPoint = 5;
  engine::TemplateRef warningPref{"templates/bosses/Boss5Warning.json"};
  /// A `Boss5Bullet` template.
  engine::TemplateRef bulletPref{"templates/bosses/Boss5Bullet.json"};
  /// A `Boss5Stick` template.
  engine::TemplateRef stickPref{"templates/bosses/Boss5Stick.json"};
  /// Seconds the warnings show before the strike.
  float timeShowWarning = 1.0f;
  /// World heights of the warnings, of the bullets' start and of the spikes' base.
  float hightWarning = 0.3f;
  float hightAttackBullet = 8.0f;
  float hightAttackStick = -1.0f;
  /// Clips of the warnings' show, the falling bullets and the spikes.
  std::string soundWarning;
  std::string soundBullet;
  std::string soundStick;

  /// The spots of the current strike, world x.
  std::vector<int> lstPosition;
  std::vector<engine::Ref<engine::GameObject>> lstWarning;
  std::vector<engine::Ref<engine::GameObject>> lstBullet;
  std::vector<engine::Ref<engine::GameObject>> lstStick;
  /// The next strike drops bullets (else spikes).
  bool attackBullet = true;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Start() override;
  /// One strike: spots, warnings, then the hazards and the stun.
  void Attack(std::function<void()> callback = {}) override;

  /// Draws the strike's spots anew.
  void RandomPosition();
  /// Shows a warning on each spot, or hides them all.
  void ShowWarning(bool On);
  /// The spots a strike draws: `amountPoint` within `kSpots` and the pools.
  int SpotCount() const;
  /// The hazards fall or rise (the kind of `attackBullet`, which then flips); the stun.
  void Strike();

 private:
  void MakePool(const engine::TemplateRef& pref, std::vector<engine::Ref<engine::GameObject>>& pool,
                int count);
  bool m_pooled = false;
};

}  // namespace game
