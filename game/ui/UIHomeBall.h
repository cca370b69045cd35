#pragma once
/// The ball carousel of the home page: shows the ball in use and lets the player browse every
/// ball of the catalogue (wrapping at both ends) and buy, try by video or use the one shown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/data/ItemID.h"
#include "game/frame/EventStruct.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/HomePageBase.h"

namespace engine {
class Button;
class Text;
class UiFigure;
}  // namespace engine

namespace game {

class DisplayObjects;

class UIHomeBall : public engine::Component {
 public:
  /// The ball figure; its skin is the shown ball's `BallID` in decimal.
  engine::Ref<engine::UiFigure> skeletonGraphic;
  engine::Ref<engine::Button> btn_Left;
  engine::Ref<engine::Button> btn_right;
  engine::Ref<engine::Button> btn_Buy;
  engine::Ref<engine::Button> btn_Try;
  engine::Ref<engine::Button> btn_Use;
  engine::Ref<engine::Button> btn_Using;
  /// Variant 0: buy and try with the price; 1: use; 2: the in-use mark.
  engine::Ref<game::DisplayObjects> managerBtn;
  engine::Ref<engine::Text> priceShow;
  /// The home page this carousel belongs to.
  engine::Ref<game::HomePageBase> home;
  game::ItemID curItemBall = game::ItemID::Ball_0;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(HomePageBase* homeCS);
  /// Shows the ball in use.
  void Show();
  /// Draws `idBall` and the buttons that fit it (in use, owned, or for sale).
  void Show(game::ItemID idBall);
  /// Loops `animationName` on the figure from its start.
  void ChangeAnimation(const std::string& animationName);
  /// Steps `nextID` places through the ball catalogue, wrapping at both ends.
  void NextIDBall(int nextID);
  /// Pays for the shown ball by its price type; refusals show a notice.
  void BuyBall();
  /// Asks for a rewarded video; on success the shown ball is tried.
  void TryBall();
  /// On success: the shown ball becomes the tried ball in use.
  void HanderTryBall(bool result);
  /// Uses the shown ball.
  void UseBall();

 private:
  void OnChangeBall(const EventStruct::ChangeBall& e);
  ButtonClicks m_clicks;
};

}  // namespace game
