#pragma once
/// The controller of level play, on the persistent boot object: it carries the chosen theme
/// and level, the home page's mode and the level's counters from one scene to the next. It
/// starts levels (charging a heart), builds the level inside the in-game scene under the
/// closed mask, keeps the level's own hearts, sends the ball back to the last checkpoint and
/// ends the level with a win or a loss by returning home. docs/PLAY.md describes the road.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/level/LevelLoader.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/data/ItemID.h"
#include "game/data/Theme.h"
#include "game/frame/EventStruct.h"
#include "game/frame/IMaskTarget.h"
#include "game/frame/Singleton.h"
#include "game/play/Map.h"
#include "game/services/ICurrentLevel.h"

namespace engine {
class CameraFollow;
}

namespace game {

class Ball;
class IExitGate;
class MaskPage;

/// Which presentation the home page shows next.
enum class TypeHome : std::int32_t { Home = 0, Win = 1, Lose = 2 };

class GameManager : public Singleton<GameManager>,
                    public IBallLevel,
                    public ICurrentLevel,
                    public IMaskTarget {
 public:
  /// Real seconds from the last heart lost to the scene load home.
  static constexpr float kLoseDelay = 2.0f;
  /// Real seconds from a level built under the mask to the mask opening.
  static constexpr float kOpenDelay = 0.2f;
  /// Real seconds from a boss's death to the gate showing.
  static constexpr float kGateDelay = 2.0f;
  /// Units above the checkpoint where the ball revives.
  static constexpr float kReviveHeight = 2.0f;
  static constexpr int kLevelHearts = 3;
  /// What an `EventInGame` reports (declared with the event, below level play).
  using StatusInGame = game::StatusInGame;

  TypeHome HomeType = TypeHome::Home;
  game::Theme CurTheme = game::Theme::GrassField;
  int CurLevel = 0;
  int CurHeart = kLevelHearts;
  engine::Ref<game::Map> CurMap;
  engine::Vec3 CheckPoint{};
  int CoinInGame = 0;
  ItemID BallHelp = ItemID::None;
  /// A level file played instead of the theme's levels ("levels/sandbox/traps.tmj": test
  /// levels outside the themes, played headless); empty: the catalogue's levels.
  std::string levelFile;

  void Fields(engine::FieldVisitor& f) override;
  void Init() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  game::MaskPage* maskPage() const;
  engine::CameraFollow* Cam() const;
  game::Ball* GetBall() const;
  game::IExitGate* Gate() const;

  void StartGame(bool IsNextGame);
  void StartGameLevel();
  void NextGame();
  /// Records the win of the level `CurLevel` of `CurTheme` (its map may be gone: the lose
  /// screen skips from home), then goes on to the next level with `NextGame`.
  void SkipLevel();
  /// After a win (the win calls it): remembers the level won and moves `CurLevel` on to
  /// the theme's next level; after the theme's last level it goes on into the next theme
  /// when that is open (`ContinueIntoNextTheme`), else it stays there.
  void MoveToNextLevel();
  /// When every level of `CurTheme` is won and the theme after it is open, makes that theme
  /// current at its saved level; false (nothing changed) otherwise.
  bool ContinueIntoNextTheme();
  /// The level of the last win; -1 before the first.
  int WonLevel() const { return m_wonLevel; }
  /// The theme has a level after the one won last (the win presentation offers it).
  bool HasNextLevel() const { return m_hasNextLevel; }
  /// Starts the level won last again, paying a heart (the win presentation's replay).
  void ReplayWonLevel();
  /// Levels of the current theme (its list is filled from disk when no level was loaded
  /// yet); 0 without a data manager.
  int LevelCount() const;
  void LoadLevel(std::function<void()> callBack) { LoadLevel(CurLevel, std::move(callBack)); }
  void LoadLevel(int level, std::function<void()> callBack);
  /// Builds the current level again at once, without the mask (a level file edited while
  /// it is played: `LevelWatch`).
  void ReloadLevel() { BuildLevel(CurLevel); }
  void SetUpMap();
  void SetUpCamare();
  void SetUpGate();
  void SetUpMusic();
  void ClearMap();
  void SubTrachtHeart(int dame);
  void ComeBackCheckPoint() override;
  void WinGame();

  void HanderEventInGame(const EventStruct::EventInGame& e);
  void ShakeCamera(const EventStruct::EventShakeCamera& e);
  void BossDie(const EventStruct::EventBossDie& e);

  engine::Transform* MapRoot() override;
  /// `CurLevel`: the ads manager's level bands follow the level being played.
  int CurrentLevel() const override { return CurLevel; }
  /// While `CurMap` exists: its ball's position (the world origin for a map without a
  /// ball), what the mask closes around.
  bool MaskTarget(engine::Vec2& world) const override;

  /// The level file or template a level index of the current theme loads ("" when the theme
  /// has no level at all).
  std::string LevelSource(int level) const;
  /// The errors of the last level that could not be built ("" after a good load).
  const std::string& LastLoadError() const { return m_loadError; }
  /// True once the level in play is won or lost (until the next level is built).
  bool LevelEnded() const { return m_ended; }
  /// What every shipped level must hold, where the level objects' templates are found
  /// (also in templates/mechanisms), and the folder of test levels (levels/sandbox).
  static engine::LevelOptions LevelLoadOptions();
  /// The theme's folder under data/levels ("grassfield").
  static std::string ThemeFolder(game::Theme theme);

 private:
  void BuildLevel(int level);
  void EnsureCatalogue() const;
  bool PayHeart();
  std::string m_loadError;
  bool m_ended = false;  // the level was won or lost: no second outcome
  int m_wonLevel = -1;
  game::Theme m_wonTheme = game::Theme::GrassField;
  bool m_hasNextLevel = false;
  engine::TweenHandle m_lose, m_open, m_gate;
};

}  // namespace game

template <>
struct engine::EnumNames<game::TypeHome> {
  static constexpr std::array<std::pair<game::TypeHome, std::string_view>, 3> names{
      {{game::TypeHome::Home, "Home"}, {game::TypeHome::Win, "Win"}, {game::TypeHome::Lose, "Lose"}}};
};
