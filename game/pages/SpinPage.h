#pragma once
/// The lucky-spin page: a free spin every 15 minutes (a 300-coin spin during the cool-down),
/// a spin paid by a rewarded video, and the ten-spin draw for 2,500 coins, which draws ten
/// results without turning the wheel. Counted spins (free, coins, each of the ten) raise the
/// saved spin count. Results go to the reward page with the doubling offer.
///
/// While the wheel turns every spin button refuses before anything is paid, and so does the
/// close button, with the "is spinning" notice. The banner shows while the page is open.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/Pack.h"
#include "game/data/PlayerRecords.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class CountDownt;
class DisplayObjects;
class WheelController;

class SpinPage : public PageBase {
 public:
  static constexpr int kCoinSpin = 300;  ///< coins of a spin during the cool-down
  static constexpr int kTenSpin = 2500;  ///< coins of the ten-spin draw
  static constexpr int kTenSpinCount = 10;

  engine::Ref<engine::Button> btn_Close;
  /// The ten-spin draw.
  engine::Ref<engine::Button> btn_SpineCoin;
  /// The free spin, or the 300-coin spin during the cool-down.
  engine::Ref<engine::Button> btn_SpineFree;
  engine::Ref<engine::Button> btn_SpineAds;
  /// Face 0 = free, 1 = the cool-down with its count-down.
  engine::Ref<DisplayObjects> objDisplayBtn_Free;
  engine::Ref<CountDownt> countDownt;
  engine::Ref<WheelController> wheelCtrl;
  /// The cool-down face's label.
  engine::Ref<engine::Text> txt_Btn_Free;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The record's spin state; null without a `DataManager`.
  SpinSave* spineSave() const;
  void Init() override;
  /// Fills and redraws the wheel, then the free button.
  void Show() override;
  /// The free button's face and count-down.
  void HanderBtnFree();
  void OnClickBtnFree();
  void WheelAds();
  void OnClickBtnMutile();
  void OnClickClose();
  /// Hands the results to the reward page (doubling allowed).
  void GetResult(const std::vector<Pack>& list);
  /// The cool-down label for `seconds` left.
  std::string FreeLabel(long long seconds) const;

 private:
  /// True (and the notice shown) while the wheel turns.
  bool RefuseWhileSpinning();
  void Spin();
  ButtonClicks m_clicks;
  bool m_videoAsked = false;
};

}  // namespace game
