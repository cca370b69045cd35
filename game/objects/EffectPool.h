#pragma once
/// Short-lived particle effects shown by reusing inactive copies. The game's pool sits on
/// the data manager's persistent object (templates/frame/Boot.json); `DataManager::Init`
/// finds it there as its `IEffectPoolSetup` and calls `InitData(&transform())`, so copies
/// shown outside a level live under that object and survive scene loads.
///
/// The list of effects is data: `effectsFile` (default "catalog/effects.json", a document
/// `{"effectDataList": [...]}`) is read by `InitData`; with an empty `effectsFile` the
/// inline `effectDataList` is used. Duplicate or empty names, a missing template or a
/// duration below zero are logged as authoring errors and the entry is skipped.
///
/// A shown copy turns itself off after `effectDuration` real seconds (the pause page does
/// not hold it), which returns it to the pool. Copies are never destroyed by the pool. While
/// a level is in play (`engine::LevelRoot::Current()`) a shown copy lives under the level's
/// root (a reused one moves there), so it leaves with the level and the pool forgets it.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/data/IEffectPoolSetup.h"
#include "game/frame/Singleton.h"
#include "game/objects/EffectData.h"

namespace game {

/// A scene singleton: the game's one pool is `EffectPool::Existing()`; the ball finds it as
/// its `IEffectPool`.
class EffectPool : public Singleton<EffectPool>, public IEffectPool, public IEffectPoolSetup {
 public:
  enum class EffectName { GroundCrack = 0, EnemyBomb = 1 };

  std::string effectsFile = "catalog/effects.json";
  std::vector<EffectData> effectDataList;

  void Fields(engine::FieldVisitor& f) override {
    f("effectsFile", effectsFile);
    f("effectDataList", effectDataList);
  }

  /// Reads the list (see above), forgets earlier copies' bookkeeping and parents every new
  /// copy under `parent` (null: this object).
  void InitData(engine::Transform* parent) override;
  bool IsInitialized() const { return _isInitialized; }

  /// The entry named `name`, or null.
  const EffectData* Find(std::string_view name) const;

  /// Shows a copy at `position`, unturned. Returns it, or null (unknown entry, broken
  /// template: logged).
  engine::GameObject* ShowEffect(const EffectData& effectData, engine::Vec3 position);
  /// Also turns the copy so its up axis points along `direction` (a zero direction: unturned).
  engine::GameObject* ShowEffect(const EffectData& effectData, engine::Vec3 position, engine::Vec2 direction);
  engine::GameObject* ShowEffect(EffectName name, engine::Vec3 position, engine::Vec2 direction);
  /// By name (the ball's dust, the coin's sparkle); an unknown name is logged and ignored.
  void ShowEffect(std::string_view name, engine::Vec3 position, engine::Vec2 up) override;
  engine::GameObject* ShowEffectNamed(std::string_view name, engine::Vec3 position);

  /// Every copy ever made of the effect (live ones only), for inspection.
  std::vector<engine::GameObject*> Copies(std::string_view name) const;

 private:
  struct Copy {
    engine::Ref<engine::GameObject> object;
    engine::TweenHandle expiry;
  };
  engine::GameObject* Show(const EffectData& data, engine::Vec3 position, const engine::Vec2* direction);
  bool LoadList();
  void EnsureInitialized();

  engine::Ref<engine::Transform> _parentTransform;
  std::unordered_map<std::string, std::vector<Copy>> _poolDict;
  bool _isInitialized = false;
};

const char* EffectNameText(EffectPool::EffectName name);

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::EffectPool::EffectName> {
  static constexpr std::array<std::pair<game::EffectPool::EffectName, std::string_view>, 2> names{
      {{game::EffectPool::EffectName::GroundCrack, "GroundCrack"},
       {game::EffectPool::EffectName::EnemyBomb, "EnemyBomb"}}};
};
}  // namespace engine
