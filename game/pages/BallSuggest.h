#pragma once
/// After a level played with a tried ball, the offer to buy that ball for its coin price: the
/// ball, "do you want to buy ball" with its name, the price and Buy; No thanks shows after a
/// three-second ring. Buying puts the ball in use. Only a known ball the player does not own
/// and that is sold for coins is offered; otherwise the queue goes straight on. The queue's
/// callback runs once.

#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemID.h"
#include "game/ui/BallSuggestPageBase.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Image;
class Text;
class UiFigure;
}  // namespace engine

namespace game {

class UIManager;

class BallSuggest : public BallSuggestPageBase {
 public:
  /// Seconds of the ring before No thanks shows.
  static constexpr float kCountDown = 3.0f;
  static constexpr const char* kTerm = "do you want to buy ball";

  engine::Ref<engine::UiFigure> animBall;
  engine::Ref<engine::Text> txtDescription;
  engine::Ref<engine::Text> txtPrice;
  /// The ring round No thanks (a filled image).
  engine::Ref<engine::Image> backGroundCountDown;
  engine::Ref<engine::Button> btn_Buy;
  engine::Ref<engine::Button> btn_NoThanks;
  engine::Ref<game::UIManager> uiManager;
  game::ItemID ballID = game::ItemID::None;
  engine::TweenHandle tween;
  std::function<void()> callBack;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(UIManager* manager);
  /// Offers `ball` (or, when it cannot be offered, runs `onClose` at once).
  void Show(game::ItemID ball, std::function<void()> onClose) override;
  using PageBase::Show;
  void SetLast();
  /// Whether `ball` can be offered for sale now.
  static bool CanOffer(game::ItemID ball);
  void BuyBall();
  void OnClose();
  /// The offer's sentence in the current language, the ball's name filled in.
  std::string Description() const;

 private:
  void ShowNoThanks();
  ButtonClicks m_clicks;
  engine::SubscriptionId m_translate = 0;
  std::string m_name;
};

}  // namespace game
