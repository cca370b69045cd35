#pragma once
/// The one-line floating notice with which every subsystem reports a refused action. A
/// notice starts at the centre of its anchor, floats up to the world height `y` in one second
/// and hides; a new notice while one floats restarts from the centre. With a `panel` (the
/// label's parent: an opaque backing, so the line reads on any background) the panel floats
/// and is fitted to the text each time: its width is the text's plus `padding` on each side,
/// at most its size in the template (a longer text shrinks by the label's best fit). From its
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
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TextNotify : public Singleton<TextNotify> {
 public:
  /// The notice line.
  engine::Ref<engine::Text> txt_Notify;
  /// The backing the line sits on (its parent), or none: the line floats alone.
  engine::Ref<engine::RectTransform> panel;
  /// Canvas units between the text and the panel's ends.
  float padding = 48.0f;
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
  /// What floats and hides: the panel, else the line.
  engine::GameObject* Floating() const;
  float m_panelWidth = 0.0f;  // the panel's width in the template: the widest it gets
};

}  // namespace game
