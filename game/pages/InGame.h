#pragma once
/// The in-game HUD: the three move controls (hold left, hold right, jump), the heart bar,
/// the level caption, the coin counter the coins fly to, and in a boss level the boss's heart
/// bar (redrawn on every `BossChange`) and the warning at the start. Every control goes to the
/// current ball's `BallMove` through the game manager; keyboard and gamepad press the same
/// buttons through their `actionName` ("Left", "Right", "Jump"), so they light up too. The
/// pause button (action "Pause": Escape, Back, Start) opens the pause page; the page also
/// opens by itself when the game loses focus mid-level. While the page is open the controls
/// do not move the ball.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/data/EventItemChange.h"
#include "game/play/IInGameHud.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class Localize;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ButtonKey;
class BallMove;
class BossHeartBar;
class BossWarning;

class InGame : public PageBase, public IInGameHud {
 public:
  /// Bar scale per level heart (three hearts fill it).
  static constexpr float kHeartScale = 0.334f;
  static constexpr float kBarTime = 0.2f;

  engine::Ref<game::ButtonKey> btn_Right;
  engine::Ref<game::ButtonKey> btn_Left;
  engine::Ref<game::ButtonKey> btn_Jump;
  engine::Ref<engine::Button> btn_pause;
  engine::Ref<engine::RectTransform> bar_Active;
  engine::Ref<engine::Text> txtLevel;
  /// The coin counter: its label and the rect the coin icons land on.
  engine::Ref<engine::Text> txt_Coin;
  engine::Ref<engine::RectTransform> posCoin;
  /// Labels whose translation goes through `TrainLocalize` (the level caption, term
  /// "level map"); translated again at every level set-up.
  std::vector<engine::Ref<engine::Localize>> lstTrainLocalize;
  /// The boss's heart bar (its object shown only in a boss level) and the warning.
  engine::Ref<game::BossHeartBar> bossHeartBar;
  engine::Ref<game::BossWarning> bossWaring;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

  void Show() override { UpdateHeart(); }
  /// The caption for the loaded level; the bound labels are translated again.
  void HanderUI() override;
  /// The translation hook of the bound labels: with a map loaded, every "{MAP_LEVEL}" in
  /// `text` becomes the map's level number (its `levelMap` + 1); empty text is left alone.
  void TrainLocalize(std::string& text);
  void UpdateHeart() override;
  engine::Button* Control(std::string_view name) override;
  void UpdateCoin();
  /// Lets go of every held control (focus lost, app in the background).
  void ReleaseControls();
  /// The pause button: lets go of the controls and opens the pause page; pressed again
  /// (its key while the page is up) it closes the page. Nothing while a full-screen ad holds
  /// the game.
  void OnClickPause();
  /// Opens the pause page if a level is being played and the page is closed.
  void PauseIfPlaying();
  /// The pause page is open.
  static bool Paused();

 private:
  static BallMove* Move();
  /// The heart bar's horizontal scale for `hearts` level hearts.
  static float BarScale(int hearts);
  void OnItemChange(const EventStruct::EventItemChange& e);
  void OnBossChange(const EventStruct::BossChange& e);
  /// The boss bar and warning for the level just built.
  void SetUpBoss();
  std::vector<engine::SubscriptionId> m_translateHooks;  // one per bound label, in order
};

}  // namespace game
