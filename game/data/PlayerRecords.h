#pragma once
/// The nested records of the saved player record. Their `Fields` order is the order of the
/// keys in the saved text.

#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "game/data/DateText.h"
#include "game/data/ItemID.h"
#include "game/data/Theme.h"

namespace game {

/// Per theme, the highest level index the player may play.
struct ThemeSave {
  game::Theme Theme = game::Theme::GrassField;
  int Level = 0;
  ThemeSave() = default;
  ThemeSave(game::Theme theme, int level) : Theme(theme), Level(level) {}
  void Fields(engine::FieldVisitor& f) {
    f("Theme", Theme);
    f("Level", Level);
  }
};

/// Values of the settings' `Language`: ENGLISH = 0, VIETNAMESE = 1, up to nine languages.
inline constexpr int kLanguageCount = 9;

/// Sizes of the on-screen controls (`SettingSave.ControlSize`).
enum class ControlSizes { Small = 0, Medium = 1, Large = 2 };
inline constexpr int kControlSizeCount = 3;

struct SettingSave {
  bool OnMusic = true;
  bool OnSound = true;
  bool OnVibration = true;
  int Language = 0;
  /// The jump control on the left and the move controls on the right. Records saved before
  /// it existed read the default.
  bool LeftHanded = false;
  /// Size of the on-screen controls, a `ControlSizes` value 0..2 (Medium by default).
  int ControlSize = static_cast<int>(ControlSizes::Medium);
  /// The `Language` a new player starts with on a device of that system language
  /// (`Device::SystemLanguage`): VIETNAMESE for "vi", else ENGLISH.
  static int StartLanguage(std::string_view systemLanguage);
  void Fields(engine::FieldVisitor& f) {
    f("OnMusic", OnMusic);
    f("OnSound", OnSound);
    f("OnVibration", OnVibration);
    f("Language", Language);
    f("LeftHanded", LeftHanded);
    f("ControlSize", ControlSize);
  }
};

struct SpinSave {
  static constexpr int SECOND_COUNTDOWN = 900;  ///< free-spin cool-down, seconds
  std::string LasTimeSpineFree = std::string(kNeverText);
  int amountWheel = 0;

  engine::DateTime LastTimeFree() const { return DateText::ParseOrNever(LasTimeSpineFree); }
  /// True when the last free spin + 900 s is not later than `now`.
  bool HasFreeSpine(const engine::DateTime& now) const;
  void Fields(engine::FieldVisitor& f) {
    f("LasTimeSpineFree", LasTimeSpineFree);
    f("amountWheel", amountWheel);
  }
};

struct DailyRewardSave {
  std::string TimeLastGeTReward = std::string(kNeverText);
  int IndexReward = 6;  ///< last claimed cell 0..6; 6 makes the first claim cell 0

  engine::DateTime LastTimeDate() const { return DateText::ParseOrNever(TimeLastGeTReward); }
  /// True when the last claim's date is before the date of `now`.
  bool GetRewardToDay(const engine::DateTime& now) const;
  /// Records the claim of cell `index` at `now`.
  void GetReward(int index, const engine::DateTime& now);
  int GetIndexRewardNext() const { return IndexReward + 1 > 6 ? 0 : IndexReward + 1; }
  void Fields(engine::FieldVisitor& f) {
    f("TimeLastGeTReward", TimeLastGeTReward);
    f("IndexReward", IndexReward);
  }
};

/// Not saved: the ball being tried in this run.
struct TurnPlayData {
  ItemID IdBallIDTry = ItemID::None;
};

}  // namespace game
