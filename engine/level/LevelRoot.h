#pragma once
/// The root of a level in play, and the one way to make things inside it.
///
/// Everything a level makes while it runs (shots, creeps, pooled effects, coins from a
/// spawner, a ball a carrier lets go) goes under its root, so destroying the root (leaving
/// or retrying the level) takes all of it along. Sounds the level starts through players
/// that live outside it (pooled one-shots, the sound manager's loops) are given to the root
/// with `OwnSound`; they stop when the root is disabled or destroyed, as the `AudioSource`s
/// under it do. The game's `Map` is a `LevelRoot`; a class deriving from it that overrides
/// `OnEnable`, `OnDisable` or `OnDestroy` calls these.

#include <string_view>
#include <vector>

#include "engine/audio/SoundHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;
struct InstantiateResult;

class LevelRoot : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The level enabled last that still runs in `engine` (not being destroyed), or null
  /// outside a level.
  static LevelRoot* Current(Engine& engine);
  /// The level `object` is part of (itself or its nearest ancestor with a root), or null.
  static LevelRoot* Of(const GameObject& object);
  /// Where the level of `from` (null: the current level) puts what it makes; null (a scene
  /// root) when there is no level.
  static Transform* SpawnParent(Engine& engine, const GameObject* from = nullptr);
  /// Makes the template `path` under `SpawnParent(from)` and moves its root to the world
  /// `position` (its own rotation and scale kept). Errors come back in the result (nothing
  /// is made then). Include engine/core/Template.h to use the result.
  static InstantiateResult Spawn(Engine& engine, std::string_view path, Vec3 position,
                                 const GameObject* from = nullptr);

  /// Takes charge of a sound: it stops when this root is disabled or destroyed, unless it
  /// ended before. An invalid handle is ignored.
  void OwnSound(SoundHandle sound);
  /// Gives a sound to the level of `from` (null: the current level); outside a level the
  /// sound is nobody's and plays out.
  static void TieSound(Engine& engine, SoundHandle sound, const GameObject* from = nullptr);
  /// Stops every sound owned that still plays.
  void StopSounds();
  /// How many owned sounds still play.
  std::size_t playingSoundCount() const;

 private:
  std::vector<SoundHandle> m_sounds;
};

}  // namespace engine
