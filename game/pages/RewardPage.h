#pragma once
/// The pop-up that hands out rewards: the lucky spin's packs, the day's daily reward and a
/// shop pack. One reward shows alone; several open one by one in the grid of slots (a ball
/// among them waits for its own pop-up, `RewardBall`). Then the player claims them, doubled
/// by a rewarded video where the caller allows it (`canx2`), or without, once the border has
/// drained. A single ball never shows this page: the ball pop-up grants it.
///
/// The rewards are added to the player's record at the claim, whole; the icons that fly to
/// the counters only show it. A showing asked for while another is still unclaimed waits in
/// a queue and opens after that claim. Placed in the home scene (`UIManager::RewardPage`).

#include <deque>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemStack.h"
#include "game/data/Pack.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Image;
}  // namespace engine

namespace game {

class DisplayObjects;
class ItemEffect;
class ItemStackShow;
class RewardBall;

class RewardPage : public PageBase {
 public:
  /// Seconds the border takes to drain before "no thanks" shows.
  static constexpr float kBorderSeconds = 3.0f;

  /// Variant 0 = a single reward (`showOneItem`), 1 = the grid.
  engine::Ref<DisplayObjects> objDisplayStyle;
  engine::Ref<ItemStackShow> showOneItem;
  /// The grid's slots, in order.
  std::vector<engine::Ref<ItemEffect>> lstItemEffect;
  engine::Ref<engine::Button> btn_NoThanks;
  engine::Ref<engine::Button> btn_ClaimAds;
  engine::Ref<engine::Button> btn_Claim;
  /// Drains (fill 1 to 0) before `btn_NoThanks` shows.
  engine::Ref<engine::Image> borderCountDown;
  /// Seconds between two opened slots (game time).
  float time_RenderReward = 0.5f;
  /// Variant 0 = the video offer (`btn_ClaimAds`, `btn_NoThanks`), 1 = `btn_Claim`.
  engine::Ref<DisplayObjects> btnStyle;
  engine::Ref<engine::GridLayoutGroup> gridlayout;

  std::vector<ItemStack> lstItem;
  std::vector<Pack> lstPack;
  bool IsLstItem = false;
  bool canx2 = false;
  /// True while the opening waits for the ball pop-up.
  bool IsKeepStop = false;
  /// The border's drain.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Show(const std::vector<ItemStack>& items, bool allowX2);
  /// Each pack shows by its icon and its first reward, and grants only that first reward.
  void Show(const std::vector<Pack>& packs, bool allowX2);
  /// Grants the rewards as shown and closes.
  void Claim();
  /// Asks for a rewarded video; its success grants the rewards doubled and closes.
  void ClaimAds();
  /// Adds `list` to the player's record and flies its icons to their counters.
  void GetReward(const std::vector<ItemStack>& list);
  /// The grid's padding, cell size and spacing for `amount` rewards.
  void AutoSize(int amount);
  /// The claim buttons; the border starts draining.
  void ShowButton();
  RewardBall* rewardBall() const;

  /// What a claim grants now (before doubling): the item stacks, or each pack's first reward,
  /// less the balls their pop-up already granted.
  std::vector<ItemStack> ClaimList() const;
  /// True from a showing until its claim (the ball pop-up of a single ball included).
  bool Busy() const { return m_busy; }
  /// Showings waiting for the current one's claim.
  std::size_t Queued() const { return m_queue.size(); }

 private:
  struct Showing {
    bool items = true;
    std::vector<ItemStack> lstItem;
    std::vector<Pack> lstPack;
    bool canx2 = false;
  };
  void Begin(Showing s);
  void Finish();
  int EntryCount() const;
  ItemStack EntryItem(int k) const;
  engine::Routine Opening(int count);
  void ShowSlot(int k);

  ButtonClicks m_clicks;
  std::deque<Showing> m_queue;
  std::vector<bool> m_paidByPopup;
  bool m_busy = false;
  bool m_opening = false;
  bool m_videoAsked = false;
  unsigned m_serial = 0;
  engine::RoutineId m_routine = 0;
};

}  // namespace game
