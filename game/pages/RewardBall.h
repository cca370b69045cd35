#pragma once
/// The pop-up that hands out a ball: congratulates the player with the ball's name, and its
/// claim grants the ball and puts it in use. Placed in the home scene
/// (`UIManager::RewardBall`); the reward page and the ball-help page open it.

#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/ItemStack.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class Text;
class UiFigure;
}  // namespace engine

namespace game {

class RewardBall : public PageBase {
 public:
  /// Draws the ball (its skin is the ball's `BallID`).
  engine::Ref<engine::UiFigure> animBall;
  engine::Ref<engine::Text> txt_Description;
  engine::Ref<engine::Button> btn_Claim;
  ItemStack item;
  std::function<void()> callBack;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Opens the pop-up for `ball` (an item stack of a ball); `onClaim` (may be empty) runs
  /// once the ball is granted.
  void Show(const ItemStack& ball, std::function<void()> onClaim);
  /// Grants the ball, puts it in use, closes and runs the callback. Once per showing.
  void Claim();
  /// True from `Show` until its claim.
  bool Waiting() const { return m_waiting; }

 private:
  ButtonClicks m_clicks;
  bool m_waiting = false;
};

}  // namespace game
