#pragma once
/// The page of the home scene. Each time it shows it reads `GameManager.HomeType` and builds
/// one of three presentations: the plain home screen, the win screen (banner, particles,
/// coins-x2 video offer, next level, replay) or the lose screen (banner, retry behind a
/// draining cover, skip by video). After a result it runs a queue of pop-ups (rescued ball,
/// rate-us, tried ball) one after the other; a pop-up whose page does not exist is skipped.
/// The counters on the page (`ItemListen`, `TextHeartCountDown`) keep themselves up to date.

#include <deque>
#include <functional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"
#include "game/data/ItemID.h"
#include "game/play/GameManager.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/EventOpenPage.h"
#include "game/ui/HomePageBase.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DisplayObjects;
class UIHomeBall;

class HomeCS : public HomePageBase {
 public:
  using TypeHome = game::TypeHome;
  /// Real seconds from a result to the home music.
  static constexpr float kMusicDelay = 3.0f;

  engine::Ref<engine::Button> btn_Level_Home;
  engine::Ref<engine::Button> btn_Level_UnHome;
  engine::Ref<engine::Button> btn_Level_ComeBackHome;
  engine::Ref<engine::Button> btn_Shop;
  engine::Ref<engine::Button> btn_Skin;
  engine::Ref<engine::Button> btn_Setting;
  engine::Ref<engine::Button> btn_DailyReward;
  engine::Ref<engine::Button> btn_Spine;
  engine::Ref<engine::Button> btn_StartGame;
  engine::Ref<engine::Button> btn_NextLevel;
  engine::Ref<engine::Button> btn_Retry_Loser;
  engine::Ref<engine::Button> btn_Skip;
  engine::Ref<engine::Button> btn_Coinx2;
  engine::Ref<engine::Button> btn_Retry_Win;
  engine::Ref<game::UIHomeBall> uiBall;
  engine::Ref<engine::Text> txt_Level_SI;
  engine::Ref<engine::Text> txt_Level_SII;
  engine::Ref<engine::Text> txt_coin;
  engine::Ref<engine::GameObject> objBackGround;
  /// Variant 0 = lose banner, 1 = win banner; carries the `WinLoseAnimation`.
  engine::Ref<game::DisplayObjects> objWinLoseBaner;
  /// Variant 0 at home, 1 on both result screens.
  engine::Ref<game::DisplayObjects> objLevelStyle;
  /// Variant 0 at home, 1 = the coin offer after a win with coins.
  engine::Ref<game::DisplayObjects> objBtnStyle;
  /// Variant 0 = home, 1 = win, 2 = lose.
  engine::Ref<game::DisplayObjects> objBtnAction;
  /// The celebration particles (an object holding `UiParticles` emitters), on only after a win.
  engine::Ref<engine::GameObject> particle;
  /// Where coin and heart icons land on this page.
  engine::Ref<engine::RectTransform> posCoin;
  engine::Ref<engine::RectTransform> posHeart;

  std::deque<std::function<void()>> lstActionPopup;
  TypeHome homeType = TypeHome::Home;
  /// The pending start of the home music.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Reads `GameManager.HomeType` and builds that presentation, then the carousel.
  void Show() override;
  void ShowHomeType();
  void UI_Button();
  void SetUpButton();
  void UpdateTextLevel();
  /// Builds the pop-up queue for this presentation and runs its first entry.
  void HenlderLogicAction();
  /// Runs the next queued pop-up, if any.
  void DoActionQuenePopUp();
  /// After a win of a milestone level that is the furthest won in its theme.
  bool CanShowRateUs();
  /// The coins-x2 video offer.
  void GetCoinReward();
  void TurnOnLvlSetting(bool TurnOn);

  /// Opens the shop, the lucky spin or the daily reward through the scene's page system.
  static void OpenPage(engine::Engine& engine, PageRequest page) { RequestPage(engine, page); }
  /// Shows the "coming soon" notice of a page that is not in the game yet, in `engine`'s
  /// language.
  static void ComingSoon(engine::Engine& engine);
  /// The rate-us rule: `wonLevel` (0-based) just won, `savedLevel` the theme's progress.
  static bool RateUsMilestone(int wonLevel, int savedLevel);
  /// True once the coin offer of this presentation was paid out.
  bool CoinOfferUsed() const { return m_coinOfferUsed; }

 private:
  void BindButtons();
  void ResultStep(bool result, const char* animation, const char* prefix);
  void OnClickRetryWin();
  void OnClickNextLevel();
  void OnClickRetryLoser();
  void OnClickSkip();
  void OnClickComeBackHome();
  void OnClickSetting();
  /// Opens the page of type T through the scene's `UIManager`; "coming soon" without one.
  template <class T>
  void OpenPage();
  /// The level the presentation is about: the won one on the win screen, else `CurLevel`.
  int ShownLevel() const;
  bool m_coinOfferUsed = false;
  ButtonClicks m_clicks;
};

}  // namespace game
