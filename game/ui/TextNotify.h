#pragma once
/// The one-line floating notice with which every subsystem reports a refused action. A
/// notice starts at the centre of the label's anchor, floats up to the world height `y` in
/// one second and hides; a new notice while one floats restarts from the centre. From its
/// creation to its destruction it also shows every `EventNotice` (`ShowNotice`,
/// game/frame/Notice.h), also while its own object is hidden between notices.

#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/frame/Notice.h"
#include "game/frame/Singleton.h"

namespace engine {
class Text;
}

namespace game {

class TextNotify : public Singleton<TextNotify> {
 public:
  /// The notice line.
  engine::Ref<engine::Text> txt_Notify;
  /// World height (canvas units on a canvas at the origin) a notice floats to.
  float y = 760.0f;
  /// The running notice's movement.
  engine::TweenHandle tween;

  /// Seconds a notice floats.
  static constexpr float kFloat = 1.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Init() override;
  void Start() override;
  void OnDestroy() override;

  /// Shows `text` as written.
  void Show(std::string_view text);
  /// Shows `addStart` + " " + the translation of "not enough".
  void ShowNotEnough(std::string_view addStart);
  /// Shows "Show Demo" (a test action a control can be bound to).
  void ShowDemo() { Show("Show Demo"); }

  /// A notice is floating.
  bool IsShowing() const;

 private:
  void OnNotice(const EventNotice& e) { Show(e.text); }
};

}  // namespace game
