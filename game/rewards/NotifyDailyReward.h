#pragma once
/// The badge on the home page's daily-reward button: shown exactly while today's reward is
/// waiting. Redrawn when enabled, on its first frame and on every `GetRewarDaily`.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/EventStruct.h"

namespace engine {
class GameObject;
}

namespace game {

class NotifyDailyReward : public engine::Component {
 public:
  /// The badge; a child of this object or another object, never this object itself.
  engine::Ref<engine::GameObject> display;

  void Fields(engine::FieldVisitor& f) override { f("display", display); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Shows the badge by the claim state; returns that state.
  bool Refresh();

 private:
  void OnRewardDaily(const EventStruct::GetRewarDaily&) { Refresh(); }
};

}  // namespace game
