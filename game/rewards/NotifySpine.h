#pragma once
/// The badge on the home page's lucky-spin button: shown exactly while the free spin is
/// ready. Redrawn on its first frame and on every `GetFreeSpine` (the spin page after a free
/// spin, the spin timer when the cool-down ends).

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/EventStruct.h"

namespace engine {
class GameObject;
}

namespace game {

class NotifySpine : public engine::Component {
 public:
  /// The badge; a child of this object or another object, never this object itself.
  engine::Ref<engine::GameObject> display;

  void Fields(engine::FieldVisitor& f) override { f("display", display); }
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  void OnFreeSpine(const EventStruct::GetFreeSpine&) { Refresh(); }
};

}  // namespace game
