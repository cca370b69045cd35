#pragma once
/// The rating prompt the home page's pop-up queue opens after certain wins: five stars that
/// light up to the chosen one, a send button and a close button. Sending marks the game as
/// rated (no more prompts); closing continues the queue once.

#include <functional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/RateUsPageBase.h"

namespace engine {
class Button;
}

namespace game {

class RateUsStar;

class RateUsPage : public RateUsPageBase {
 public:
  /// The index of the star that sends the player to the store.
  static constexpr int kTopStar = 4;

  std::vector<engine::Ref<game::RateUsStar>> lstRateUsStart;
  engine::Ref<engine::Button> btn_Rateus;
  engine::Ref<engine::Button> btn_Close;
  /// The chosen star, or none.
  engine::Ref<game::RateUsStar> curRateStar;
  /// Runs once when the page closes, then is cleared.
  std::function<void()> callback;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Show(std::function<void()> callBack) { callback = std::move(callBack); }
  using PageBase::Show;
  void SetCallback(std::function<void()> onClose) override { callback = std::move(onClose); }
  /// Lights the stars up to `star`.
  void OnSelect(RateUsStar* star);
  /// Five stars: the store's link; fewer: thanks. Either way no prompt comes again.
  void ActionRateUs();
  void OnClose();

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
