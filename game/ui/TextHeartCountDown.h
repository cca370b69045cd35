#pragma once
/// The label next to a heart counter with the time to the next heart ("04:07"). Its object
/// `CountDown` is shown exactly while the player holds fewer hearts than the refill cap, so
/// `CountDown` must be a child (or any other object), never the object carrying this
/// component: hiding that would stop the updates that show it again.

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/CountHeartTime.h"
#include "game/data/EventItemChange.h"

namespace engine {
class Text;
}

namespace game {

class TextHeartCountDown : public engine::Component {
 public:
  engine::Ref<engine::Text> txtCountDown;
  /// The object that holds the label; shown while hearts are below the cap.
  engine::Ref<engine::GameObject> CountDown;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Shows the span as minutes and seconds.
  void ActionUpdateText(CountHeartTime::Span time);
  /// Whole seconds as "mm:ss", each part at least two digits (247 -> "04:07", 6000 -> "100:00").
  static std::string Format(CountHeartTime::Span time);
  /// Shows `CountDown` exactly while hearts are below the cap.
  void UpdateVisible();

 private:
  void OnItemChange(const EventStruct::EventItemChange& e);
  bool m_registered = false;
};

}  // namespace game
