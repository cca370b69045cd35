#pragma once
/// One cell of the daily-reward calendar: "Day n", the pack's icon and description, and its
/// look: claimed (dark frame and tick), today's claimable cell (bright frame) or a future day.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/Pack.h"
#include "game/data/PlayerRecords.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class DailyRewardPage;

class DailyRewardShow : public engine::Component {
 public:
  enum Status : int { Claimed = 0, Today = 1, Future = 2 };

  engine::Ref<engine::Text> txtBanner;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> txtDescriptiton;
  /// Today's frame.
  engine::Ref<engine::GameObject> border;
  /// A claimed cell's frame.
  engine::Ref<engine::GameObject> dark_border;
  /// The claimed mark.
  engine::Ref<engine::GameObject> claim;
  engine::Ref<DailyRewardPage> page;
  Pack reward;
  int day = 0;

  int Day() const { return day; }
  const Pack& Reward() const { return reward; }
  DailyRewardSave* dailySave() const;

  void Fields(engine::FieldVisitor& f) override;
  void Init(DailyRewardPage* owner, int dayIndex, const Pack& pack);
  /// The cell's look for the record now; today's cell becomes the page's `CurDailyShow`.
  void Show();
  /// 0 claimed, 1 today, 2 future; any other value changes nothing.
  void ShowStatus(int status);
  /// The look of cell `d` (0-based): `claimable` = a claim is available today, `index` = the
  /// last claimed cell. Today's cell is the one a claim takes (or took, once claimed).
  static Status LookOf(int d, bool claimable, int index, bool& current);
  int LastStatus() const { return m_status; }

 private:
  int m_status = -1;
};

}  // namespace game
