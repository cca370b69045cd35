#pragma once
/// A block that hangs still until a switch drops it. It starts as a ghost the ball passes
/// through once: when the ball leaves it, it turns solid. Switched on, it falls; off does
/// nothing. When the ball revives it is a ghost again (its `ListenToReLife` puts it back).
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/EventStruct.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Rigidbody2D;
class BoxCollider2D;
}  // namespace engine

namespace game {

class ItemDropSwitch : public engine::Component, public IOnOffSwitch {
 public:
  engine::Ref<engine::Rigidbody2D> rg2d;
  engine::Ref<engine::BoxCollider2D> boxCollider;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnOff(bool On) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnDestroy() override;
  /// Back to a ghost: a revived ball behind it passes through again.
  void SetUpReLife(const EventStruct::ReLife& evt);
};

}  // namespace game
