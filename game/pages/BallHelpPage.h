#pragma once
/// The offer of the ball the player freed from a cage in the level just played: watch a
/// video and the ball is handed over through the ball-reward pop-up; No thanks (or a video
/// that fails) closes it and the home page's pop-up queue goes on. The queue's callback runs
/// once, and a video's answer that comes after the page closed is ignored.

#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemID.h"
#include "game/ui/BallHelpPageBase.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Image;
class UiFigure;
}  // namespace engine

namespace game {

class BallHelpPage : public BallHelpPageBase {
 public:
  /// Seconds the border drains before No thanks is offered (`ShowButton`).
  static constexpr float kDrain = 3.0f;

  engine::Ref<engine::UiFigure> anim;
  engine::Ref<engine::Button> btn_get;
  engine::Ref<engine::Button> btn_NoThanks;
  /// A filled border that can drain before No thanks shows.
  engine::Ref<engine::Image> background;
  std::function<void()> callback;
  game::ItemID itemID = game::ItemID::None;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Offers `ball`; `onClose` runs once when the offer is over.
  void Show(game::ItemID ball, std::function<void()> onClose) override;
  using PageBase::Show;
  /// Hides No thanks while the border drains, then shows it.
  void ShowButton();
  /// Take the ball by video.
  void GetSkin();
  /// Decline.
  void NoThansk();

 private:
  void Done();
  ButtonClicks m_clicks;
  /// Grows with every offer and every close, so a late answer knows it is late.
  int m_offer = 0;
};

}  // namespace game
