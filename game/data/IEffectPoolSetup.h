#pragma once
/// The effect pool as the data manager sees it: the pool sits beside the record on the
/// persistent object, and the data manager prepares it when it becomes the instance, with its
/// own transform as the parent of the copies shown outside a level.

namespace engine {
class Transform;
}

namespace game {

class IEffectPoolSetup {
 public:
  virtual ~IEffectPoolSetup() = default;
  /// Reads the effect list and parents every new copy under `parent`.
  virtual void InitData(engine::Transform* parent) = 0;
};

}  // namespace game
