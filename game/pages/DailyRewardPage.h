#pragma once
/// The daily-reward calendar: seven cells, day 1 to day 7. Once per calendar day the next
/// cell can be claimed (after the seventh the first again); missed days neither skip nor
/// reset the sequence. The claimed pack goes to the reward page, without the doubling offer.
/// A full-screen page: it hides the home page while open and brings its own counters.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/data/PlayerRecords.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class DailyRewardShow;

class DailyRewardPage : public PageBase {
 public:
  engine::Ref<engine::Button> btn_Close;
  engine::Ref<engine::Button> btn_Claim;
  /// Always hidden (the calendar has no doubling offer).
  engine::Ref<engine::Button> btn_ClaimX2;
  /// The seven cells in day order.
  std::vector<engine::Ref<DailyRewardShow>> lstDailyShow;
  /// Shown over the claim button while nothing can be claimed.
  engine::Ref<engine::GameObject> bgClaim;
  bool IsRender = false;
  /// The cell a claim takes; null when none.
  engine::Ref<DailyRewardShow> CurDailyShow;
  /// This page's counters, where the claimed items fly while the home page is hidden.
  engine::Ref<engine::RectTransform> posCoin;
  engine::Ref<engine::RectTransform> posHeart;

  DailyRewardSave* dailySave() const;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init() override {}
  /// Hides the home page, fills the cells the first time, redraws them and the claim button.
  void Show() override;
  /// Takes today's cell: only when a claim is available and a cell is current.
  void Claim();
  void OnClickClose();

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
