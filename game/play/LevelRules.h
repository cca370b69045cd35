#pragma once
/// Playability checks of a level, beyond what the loader checks (docs/LEVELS.md): coins no
/// jump from the ground reaches, a checkpoint in a hazard, a gap no fall zone catches, a
/// switch with no target, a mover whose path runs through the terrain, a one-shot trap on
/// the route that nothing resets on revive. Which components make a coin, a hazard, a switch
/// (and its target list), a mover (and its end point), a one-shot trap and the reset, and
/// the ball's measured jump, are data: data/settings/level_rules.json. So the rules apply to
/// level objects by their components' names, whether those exist yet or not.
#include <string>
#include <vector>

#include "engine/level/LevelError.h"
#include "engine/level/LevelLoader.h"

namespace game {

struct LevelRules {
  float ballRadius = 0.5f;   ///< world units
  float jumpApex = 2.49f;    ///< rise of the ball's centre in a jump from rest, world units
  float jumpLength = 5.36f;  ///< length of a jump at top speed, world units
  std::vector<std::string> coinComponents;
  float coinRadius = 0.35f;
  std::vector<std::string> checkpointComponents;
  float reviveHeight = 2.0f;  ///< a revived ball appears this far above its checkpoint
  std::vector<std::string> hazardComponents;
  float hazardPointRadius = 1.0f;  ///< the reach of a hazard placed as a point
  float fallZoneEndMargin = 1.0f;  ///< fall zones must reach this far past the terrain's ends
  struct Link {
    std::string component;
    std::string field;  ///< the target list of a switch, the end point of a mover
  };
  std::vector<Link> switches;
  std::vector<Link> movers;
  std::vector<std::string> oneShotComponents;
  std::string resetComponent;

  /// Reads the rules from `data/<path>`; false with `error` set when they cannot be read.
  static bool Load(const std::string& path, LevelRules& out, std::string& error);
};

/// Checks a planned level (`plan.ok()`); one error per finding, naming the object.
std::vector<engine::LevelError> CheckPlayability(const engine::LevelPlan& plan,
                                                 const engine::LevelOptions& options,
                                                 const LevelRules& rules);

}  // namespace game
