#pragma once
/// One level button of the level list: the level's number and its state, current (the level
/// that Play starts), passed or locked, with a boss mark on boss levels. A click on an open
/// level makes it the current level and starts it for a heart.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/LevelsTheme.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class DisplayObjects;
class LevelPage;

class LevelShow : public engine::Component {
 public:
  /// The number's colour on a level without a boss.
  static constexpr engine::Color kNumberColor{254.0f / 255.0f, 246.0f / 255.0f, 165.0f / 255.0f, 1.0f};

  engine::Ref<engine::Text> txtLevel;
  /// Marks the current level.
  engine::Ref<engine::GameObject> objSelect;
  /// Variant 0 = locked, 2 = open (current or passed).
  engine::Ref<game::DisplayObjects> bot_BG;
  /// Variant 0 = an ordinary level, 2 = a boss level.
  engine::Ref<game::DisplayObjects> mid_Status;
  /// Variant 0 = the lock, 1 = the tick of a passed level.
  engine::Ref<game::DisplayObjects> top_Tick;
  engine::Ref<engine::Button> btn_Select;
  LevelEntry curMap;
  engine::Ref<game::LevelPage> levelPage;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  const LevelEntry& CurMap() const { return curMap; }
  /// The saved level of the current theme (-1 while the theme is locked).
  int LevelUnLock() const;

  void Show(LevelPage* page, const LevelEntry& map);
  void SetUpDoing();
  void SetPass();
  void SetUpLock();
  /// The click: an open level becomes the current one and starts; a locked one does nothing.
  void OnSelect(bool OnSelect);

 private:
  void ShowBoss();
  ButtonClicks m_clicks;
  engine::Color m_plainColor{1, 1, 1, 1};
};

}  // namespace game
