#pragma once
/// The selected ball large on the skin page, with its name and what fits it: the in-use mark,
/// Use (owned, or every ball with `Free_Skin`), or Buy for its price and Try by video. A ball
/// won on the lucky spin or the daily reward sends the player to that page instead.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/ItemID.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Text;
class UiFigure;
}  // namespace engine

namespace game {

class DisplayObjects;
class SkinPage;

class SkinBallView : public engine::Component {
 public:
  engine::Ref<engine::UiFigure> anim;
  /// Variant 0 = buy and try with the price, 1 = use, 2 = the in-use mark.
  engine::Ref<game::DisplayObjects> objButton;
  engine::Ref<engine::Button> btn_Use;
  engine::Ref<engine::Button> btn_Try;
  engine::Ref<engine::Button> btn_Buy;
  engine::Ref<engine::Text> txt_Price;
  engine::Ref<engine::Text> txt_Name;
  /// Variant 0 = the price can be paid, 1 = it cannot.
  engine::Ref<game::DisplayObjects> bgButtonBuy;
  engine::Ref<game::SkinPage> skinPage;
  game::ItemID idBall = game::ItemID::None;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Init(SkinPage* page) { skinPage = page; }
  void Show(game::ItemID ball);
  void UpdateView();
  /// By the price's type: pays coins, opens the spin or daily page, or "can't buy".
  void BuyBall();
  /// Asks for a rewarded video; the ball shown at the click is tried when it ends well.
  void TryBall();
  void HanderTryBall(bool result);
  void UseBall();

 private:
  /// The video's answer for `ball` (the one shown when it was asked for).
  void TryAfterVideo(game::ItemID ball, bool result);
  void Try(game::ItemID ball);
  /// Closes the skin page and opens the page registered as `pageType`; "coming soon" when
  /// there is none yet.
  void OpenPrizePage(const char* pageType);
  ButtonClicks m_clicks;
};

}  // namespace game
