/*
 * Runs a level from the heart payment to the return home. Starting a game only loads the in-game
 * scene; `LoadLevel` then closes the mask, and `BuildLevel` clears the old map, resets the
 * counters, builds the new map and sets up camera, gate and music from `CurMap`. During play,
 * events drive the rest: hits take hearts, a win or the last lost heart sets `m_ended`, and that
 * flag lets only one outcome through until the next build. `HomeType`, `CurTheme` and `CurLevel`
 * are set before the home scene loads. Delayed steps are kept in tween handles so that a new level
 * can cancel them.
 */
#include "game/play/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/render/CameraFollow.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Localization.h"
#include "game/audio/SoundManager.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"
#include "game/frame/MaskPage.h"
#include "game/frame/Notice.h"
#include "game/frame/RootManager.h"
#include "game/frame/SceneGame.h"
#include "game/play/IExitGate.h"
#include "game/play/InGameManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"

namespace game {

namespace {
/// An engine's level catalogue and the data folder it was read from.
struct ScannedCatalogue {
  engine::LevelCatalogue catalogue;
  std::filesystem::path scannedRoot;
  bool scanned = false;
};

// The level catalogue is read once per engine and data folder: planning every map is the
// costly part.
engine::LevelCatalogue& Catalogue(engine::Engine& engine) {
  ScannedCatalogue& c = engine.Service<ScannedCatalogue>();
  // A changed data root forces a new scan. It assigns over the old catalogue, so entry pointers
  // taken earlier must not be kept across calls.
  if (!c.scanned || c.scannedRoot != engine::DataRoot()) {
    c.catalogue = engine::LevelCatalogue::Scan(engine, GameManager::LevelLoadOptions());
    c.scannedRoot = engine::DataRoot();
    c.scanned = true;
  }
  return c.catalogue;
}
}  // namespace

void GameManager::Fields(engine::FieldVisitor& f) {
  f("HomeType", HomeType);
  f("CurTheme", CurTheme);
  f("CurLevel", CurLevel);
  f("CurHeart", CurHeart);
  f("CoinInGame", CoinInGame);
  f("BallHelp", BallHelp);
}

void GameManager::Init() { gameObject().engine().time().targetFrameRate = 60; }

void GameManager::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &GameManager::HanderEventInGame);
  EventDispatcher::AddListener(gameObject().engine(), this, &GameManager::ShakeCamera);
  EventDispatcher::AddListener(gameObject().engine(), this, &GameManager::BossDie);
}

void GameManager::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &GameManager::HanderEventInGame);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &GameManager::ShakeCamera);
  EventDispatcher::RemoveListener(gameObject().engine(), this, &GameManager::BossDie);
}

// The open and gate delays capture `this`, so they must not fire after the object is gone; the
// lose delay would still load the home scene.
void GameManager::OnDestroy() {
  Extentions::KillTween(m_lose);
  Extentions::KillTween(m_open);
  Extentions::KillTween(m_gate);
  Singleton<GameManager>::OnDestroy();
}

void GameManager::Start() {
  HomeType = TypeHome::Home;
  if (DataManager* dm = DataManager::Existing()) {
    if (ThemeSave* s = dm->PlayerData().GetThemeSaveByTheme(CurTheme)) CurLevel = s->Level;
    // A record saved before the next theme existed opens it now; a done theme goes on there.
    EnsureCatalogue();
    // The order matters: the theme lists must be filled before finished themes can be judged, and
    // the next theme must be open before play can move into it.
    dm->OpenFinishedThemes();
    ContinueIntoNextTheme();
    const int lang = dm->PlayerData().SettingSave.Language;
    const auto& names = gameObject().engine().Service<engine::Localization>().languages();
    // A saved language index outside the list leaves the current language in place.
    if (lang >= 0 && lang < static_cast<int>(names.size()))
      gameObject().engine().Service<engine::Localization>().SetLanguage(names[lang]);
  }
}

MaskPage* GameManager::maskPage() const {
  SceneGame* sg = SceneGame::Existing();
  return sg ? sg->MaskPage() : nullptr;
}

engine::CameraFollow* GameManager::Cam() const {
  InGameManager* igm = InGameManager::Existing();
  return igm ? igm->Cam() : nullptr;
}

Ball* GameManager::GetBall() const { return CurMap ? CurMap->GetBall() : nullptr; }
IExitGate* GameManager::Gate() const { return CurMap ? CurMap->GetGate() : nullptr; }

engine::Transform* GameManager::MapRoot() { return CurMap ? &CurMap->transform() : nullptr; }

bool GameManager::MaskTarget(engine::Vec2& world) const {
  if (!CurMap) return false;
  const Ball* ball = GetBall();
  world = ball ? ball->transform().position().xy() : engine::Vec2{0.0f, 0.0f};
  return true;
}

engine::LevelOptions GameManager::LevelLoadOptions() {
  engine::LevelOptions o;
  o.requiredClasses = {"Ball", "Gate"};
  o.leftWallTemplate = "templates/LeftWall.json";
  o.classFolders = {"mechanisms", "props", "enemies", "bosses"};
  o.unindexedFolders = {"sandbox"};
  // Traps that fall for good come back when the ball revives, or a revived ball could find
  // its way gone.
  const char* why = "it falls for good, so it must be put back when the ball revives";
  o.companions = {{"DropWooden", "ListenToReLife", why},
                  {"DropItem", "ListenToReLife", why},
                  {"ItemDropSwitch", "ListenToReLife", why},
                  {"Spear", "ListenToReLife", why}};
  return o;
}

// Any theme other than `Factory` maps to the grassfield folder.
std::string GameManager::ThemeFolder(game::Theme theme) {
  return theme == game::Theme::Factory ? "factory" : "grassfield";
}

void GameManager::EnsureCatalogue() const {
  // The theme lists are filled from the maps on disk unless the scene data already lists them.
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return;
  for (game::Theme theme : {game::Theme::GrassField, game::Theme::Factory}) {
    LevelsTheme& lt = theme == game::Theme::Factory ? dm->lvl_Factory : dm->lvl_GrassField;
    // A list that already has levels is left alone, so repeated calls add nothing twice.
    if (!lt.lstLevels.empty()) continue;
    for (const engine::LevelEntry& e : Catalogue(gameObject().engine()).entries()) {
      // Maps that failed the scan are left out; the others are listed in catalogue order.
      if (!e.ok() || e.themeFolder != ThemeFolder(theme)) continue;
      game::LevelEntry entry;
      entry.theme = theme;
      entry.levelMap = e.levelMap;
      entry.map.path = e.file;
      lt.lstLevels.push_back(entry);
    }
  }
}

// A set `levelFile` wins over everything, then the data manager's list decides; the catalogue is
// asked directly only when there is no data manager.
std::string GameManager::LevelSource(int level) const {
  // The theme lists too, as for any level: a win reads them (here they are made at the load).
  EnsureCatalogue();
  if (!levelFile.empty()) return levelFile;
  if (DataManager* dm = DataManager::Existing()) {
    const game::LevelEntry* e = dm->GetMap(level, CurTheme, true);
    return e ? e->map.path : std::string();
  }
  engine::LevelCatalogue& catalogue = Catalogue(gameObject().engine());
  const engine::LevelEntry* e = catalogue.Find(ThemeFolder(CurTheme), level);
  // A level the theme does not have falls back to its level 0.
  if (e == nullptr) e = catalogue.Find(ThemeFolder(CurTheme), 0);
  return e ? e->file : std::string();
}

// Tries to pay one heart first. When that is refused, holding a `Free_Heart` is enough, and none
// is taken here. Without a data manager the answer is no.
bool GameManager::PayHeart() {
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return false;
  PlayerData& pd = dm->PlayerData();
  if (pd.BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1))) return true;
  return pd.GetItemStackByID(ItemID::Free_Heart).Amount > 0;
}

void GameManager::StartGame(bool IsNextGame) {
  SceneGame* sg = SceneGame::Existing();
  RootManager* root = RootManager::Instance();
  // Test mode comes first: it replaces `CurLevel` and asks for no heart, whatever `IsNextGame`
  // says.
  if (root && root->testLevel) {
    CurLevel = root->levelTest;
    if (sg) sg->LoadScene(SceneGame::TypeScene::InGame, true);
  } else if (IsNextGame) {
    // Going on to the next level costs no heart.
    if (sg) sg->LoadScene(SceneGame::TypeScene::InGame, true);
  } else if (PayHeart()) {
    if (sg) sg->LoadScene(SceneGame::TypeScene::InGame, true);
  } else {
    ShowNotice(gameObject().engine(), "Dont Enough Heart");
  }
  // Plain decimal level number (level 7 gives LEVEL_PLAY_7).
  HandleAnalytics::LogEventWithString(gameObject().engine(),
                                      std::string(HandleAnalytics::LEVEL_PLAY) + std::to_string(CurLevel));
}

// Unlike `StartGame`, this ignores test mode and logs no play event.
void GameManager::StartGameLevel() {
  if (PayHeart()) {
    if (SceneGame* sg = SceneGame::Existing()) sg->LoadScene(SceneGame::TypeScene::InGame, false);
  } else {
    ShowNotice(gameObject().engine(), "Dont Enough Heart");
  }
}

void GameManager::NextGame() {
  // Records the win only while the map still stands; it goes by the map's own theme and index,
  // since `CurLevel` may already have moved on.
  if (DataManager* dm = DataManager::Existing(); dm && CurMap) dm->Win(CurMap->Theme(), CurMap->LevelMap());
  StartGame(true);
  if (AdsManager* ads = AdsManager::Instance()) ads->showIntertital(true, false, "BACK");
}

void GameManager::SkipLevel() {
  // The win goes by theme and index: from the lose screen the level's map is already gone.
  EnsureCatalogue();
  // Must come before the increment: skipping level 4 records a win for 4 and then starts 5.
  if (DataManager* dm = DataManager::Existing()) dm->Win(CurTheme, CurLevel);
  ++CurLevel;
  NextGame();
}

int GameManager::LevelCount() const {
  EnsureCatalogue();
  const DataManager* dm = DataManager::Existing();
  const LevelsTheme* levels = dm ? dm->GetLvlDataByTheme(CurTheme) : nullptr;
  return levels ? levels->AmountLevel() : 0;
}

void GameManager::MoveToNextLevel() {
  // Kept before `CurLevel` and `CurTheme` move, because `ReplayWonLevel` needs the level as it was
  // won.
  m_wonLevel = CurLevel;
  m_wonTheme = CurTheme;
  const int n = LevelCount();
  CurLevel += 1;
  // Levels count from 0. With 10 levels, winning level 8 moves to 9 and a next level exists;
  // winning 9 gives 10, which equals the count, so the step is taken back to 9 below unless the
  // next theme takes over.
  m_hasNextLevel = CurLevel != n;
  if (CurLevel >= n) {
    CurLevel = n > 0 ? n - 1 : 0;
    if (ContinueIntoNextTheme()) m_hasNextLevel = true;
  }
}

bool GameManager::ContinueIntoNextTheme() {
  DataManager* dm = DataManager::Existing();
  game::Theme next{};
  if (dm == nullptr || !DataManager::NextTheme(CurTheme, next)) return false;
  EnsureCatalogue();
  const ThemeSave* s = dm->PlayerData().GetThemeSaveByTheme(next);
  const LevelsTheme* levels = dm->GetLvlDataByTheme(next);
  // All checks come before the first assignment, so a false result leaves theme and level
  // untouched. `ThemeDone` is asked about the theme being left, not the one entered.
  if (s == nullptr || levels == nullptr || levels->AmountLevel() == 0 || !dm->ThemeDone(CurTheme))
    return false;
  CurTheme = next;
  // A saved level past the end is pulled back: 12 in a theme of 10 levels becomes 9. The
  // empty-theme check above keeps the upper bound from falling below 0.
  CurLevel = std::clamp(s->Level, 0, levels->AmountLevel() - 1);
  return true;
}

void GameManager::ReplayWonLevel() {
  // The level just won, also after the theme's last level, where the level was not stepped
  // on and one step back would replay the level before it (and in the theme it was won in,
  // the win may have moved on into the next theme).
  if (m_wonLevel >= 0) CurTheme = m_wonTheme;
  // Before any win there is nothing remembered, so it steps one level back, but not below 0.
  CurLevel = m_wonLevel >= 0 ? m_wonLevel : (CurLevel > 0 ? CurLevel - 1 : 0);
  StartGame(false);
}

void GameManager::LoadLevel(int level, std::function<void()> callBack) {
  // The callback moves into the closure because the mask may finish closing after this method has
  // returned. Without a mask page the same step runs at once.
  auto step = [this, level, cb = std::move(callBack)] {
    BuildLevel(level);
    if (cb) cb();
    // An open still pending from an earlier load would uncover this level too soon.
    Extentions::KillTween(m_open);
    m_open = engine::Tweens::DelayedCall(
        gameObject().engine(), kOpenDelay,
        [this] {
          // The page is looked up when the delay ends, as the scene may have changed by then.
          if (MaskPage* m = maskPage()) m->StartOpen({}, true);
        },
        true);
  };
  if (MaskPage* m = maskPage())
    m->StartClose(step, true);
  else
    step();
}

void GameManager::BuildLevel(int level) {
  ClearMap();
  if (engine::CameraFollow* cam = Cam()) {
    engine::Transform& t = cam->transform();
    // Back to the origin in x and y; the depth is kept.
    t.SetPosition({0.0f, 0.0f, t.position().z});
  }
  CurHeart = kLevelHearts;
  CoinInGame = 0;
  BallHelp = ItemID::None;
  m_ended = false;
  m_loadError.clear();
  // A loss or boss death in the old level may still have a delayed call waiting; it would send the
  // player home, or show the gate, in the new level.
  Extentions::KillTween(m_lose);
  Extentions::KillTween(m_gate);

  InGameManager* igm = InGameManager::Existing();
  engine::Transform* parent = igm ? &igm->transform() : nullptr;
  const std::string source = LevelSource(level);
  engine::GameObject* root = nullptr;
  if (source.empty()) {
    m_loadError = "no level " + std::to_string(level) + " in theme " + ThemeFolder(CurTheme);
  } else if (source.ends_with(".tmj")) {
    engine::LevelLoadResult r = engine::LoadLevel(gameObject().engine(), source, LevelLoadOptions(), parent);
    if (r.ok())
      root = r.root;
    else
      m_loadError = r.ErrorText();
  } else {
    auto r = engine::Templates::Instantiate(gameObject().engine(), source, parent);
    if (r.ok())
      root = r.root;
    else
      m_loadError = r.ErrorText();
  }
  Map* map = root ? root->GetComponent<Map>() : nullptr;
  // Failed loads and roots without a `Map` both end here. `CurMap` stays empty, and a root that
  // was built is destroyed so that it does not linger in the scene.
  if (map == nullptr) {
    if (m_loadError.empty()) m_loadError = source + ": the level's root has no Map component";
    engine::Log::Error("GameManager: level " + std::to_string(level) + " could not be built: " + m_loadError);
    if (root) gameObject().engine().Destroy(root);
    return;
  }
  root->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  // Must be set before `SetUpMap`, whose steps all read it.
  CurMap.Reset(map);
  SetUpMap();
}

void GameManager::ClearMap() {
  if (Map* m = CurMap.Get()) {
    // Silent at once: the next level may start its sounds before this one is gone.
    m->StopSounds();
    gameObject().engine().Destroy(&m->gameObject());
  }
  // Dropped at once, so `GetBall` and `Gate` return null until the next map is set.
  CurMap.Reset();
  if (SoundManager* sm = SoundManager::Existing()) sm->levelTheme.reset();
}

void GameManager::SetUpMap() {
  SetUpCamare();
  SetUpGate();
  SetUpMusic();
  if (InGameManager* igm = InGameManager::Existing()) igm->SetUpInGame();
}

void GameManager::SetUpCamare() {
  Ball* ball = GetBall();
  if (ball == nullptr) return;
  if (engine::CameraFollow* cam = Cam()) {
    // Removes the previous level's targets, so the camera follows only the new ball.
    cam->RemoveAllTargets();
    cam->AddTarget(&ball->transform(), 1.0f, 1.0f, 0.0f, {});
    if (CurMap) {
      cam->SetRightBoundary(CurMap->RightBoundary());
      // The view stops where the level's left wall stands.
      if (std::optional<float> left = CurMap->LeftBoundary()) {
        cam->useLeftBoundary = true;
        cam->leftBoundary = *left;
      }
    }
    // Centres last, once the target and the boundaries of this level are in place.
    cam->CenterOnTargets();
  }
  // The ball's start serves as the first checkpoint, so a fall before any other still has a place
  // to revive.
  CheckPoint = ball->transform().position();
  if (BallMove* move = ball->GetBallMove()) move->JumpAddForce(1.0f);
}

// Needs `CurMap` to be set. A level without a boss shows its exit gate from the start.
void GameManager::SetUpGate() {
  if (IExitGate* gate = Gate()) gate->ShowGate(!CurMap->HasBoss());
  // The boss comes out of its portal; the exit gate opens when it dies.
  if (IBossGate* portal = CurMap->BossGate(); portal && CurMap->Boss()) portal->ShowBoss(*CurMap->Boss());
}

void GameManager::SetUpMusic() {
  SoundManager* sm = SoundManager::Existing();
  if (sm == nullptr || !CurMap) return;
  // The sound manager plays the music of the theme of the map on screen.
  sm->levelTheme = CurMap->Theme();
  sm->PlayMusic(CurMap->HasBoss() ? SoundManager::MusicTag::PkBoss : SoundManager::MusicTag::Theme);
}

void GameManager::HanderEventInGame(const EventStruct::EventInGame& e) {
  switch (e.status) {
    case StatusInGame::GetAttack:
      SubTrachtHeart(e.Amount);
      break;
    case StatusInGame::WinGame:
      WinGame();
      break;
    default:
      break;
  }
}

void GameManager::SubTrachtHeart(int dame) {
  // Hearts may drop below 0, so the state before the hit is kept. With 1 heart, a hit of 2 gives
  // -1 and ends the level; the next hit finds the ball already dead and returns early.
  const bool wasAlive = CurHeart > 0;
  CurHeart -= dame;
  if (InGameManager* igm = InGameManager::Existing())
    if (IInGameHud* hud = igm->UIInGame()) hud->UpdateHeart();
  Ball* ball = GetBall();
  if (CurHeart > 0) {
    // A hit that leaves hearts over goes no further than this protection.
    if (ball) ball->GetProtect();
    return;
  }
  // Hits that land after the last heart is gone (or after a win) end nothing twice.
  if (!wasAlive || m_ended) return;
  // Set before the event goes out, so a listener that causes another hit or a win cannot end the
  // level a second time.
  m_ended = true;
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::PlayerLoser{});
  if (ball) ball->SetUpBallLose();
  HomeType = TypeHome::Lose;
  Extentions::KillTween(m_lose);
  m_lose = engine::Tweens::DelayedCall(
      gameObject().engine(), kLoseDelay,
      [] {
        if (SceneGame* sg = SceneGame::Existing()) sg->LoadScene(SceneGame::TypeScene::Home, true);
      },
      true);
}

void GameManager::ComeBackCheckPoint() {
  // With no hearts left the loss is already under way, so the ball stays down.
  if (CurHeart <= 0) return;
  // Sent before the ball is placed, for the traps that must be back when it revives.
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::ReLife{});
  if (Ball* ball = GetBall()) {
    // A checkpoint at height 5 puts the ball at 7, from where it drops onto the spot.
    ball->Relife({CheckPoint.x, CheckPoint.y + kReviveHeight});
    // The fall's speed would carry into the revive; the ball reappears at rest.
    if (BallMove* move = ball->GetBallMove())
      if (engine::Rigidbody2D* rb = move->Rigi2D()) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
      }
    // Jumps the view to the ball instead of letting it travel back from the fall.
    if (engine::CameraFollow* cam = Cam()) cam->CenterOnTargets();
  }
}

void GameManager::WinGame() {
  if (m_ended) return;
  m_ended = true;
  // A level played from `levelFile` belongs to no theme list, so its win is not recorded.
  if (DataManager* dm = DataManager::Existing(); dm && CurMap && levelFile.empty())
    dm->Win(CurMap->Theme(), CurMap->LevelMap());
  HomeType = TypeHome::Win;
  // Must follow the recorded win: after a theme's last level, moving into the next theme depends
  // on this one counting as done.
  MoveToNextLevel();
  if (SceneGame* sg = SceneGame::Existing()) sg->LoadScene(SceneGame::TypeScene::Home, true);
}

void GameManager::ShakeCamera(const EventStruct::EventShakeCamera&) {
  if (engine::CameraFollow* cam = Cam()) cam->Shake("Earthquake");
  // Only the vibration depends on the player's setting; the camera shakes either way.
  if (DataManager* dm = DataManager::Existing(); dm && dm->PlayerData().SettingSave.OnVibration)
    gameObject().engine().Service<engine::Device>().Vibrate(200);
}

void GameManager::BossDie(const EventStruct::EventBossDie&) {
  // A second boss death restarts the delay instead of adding another.
  Extentions::KillTween(m_gate);
  m_gate = engine::Tweens::DelayedCall(
      gameObject().engine(), kGateDelay,
      [this] {
        // Asks for the gate when the delay ends; the map may be gone by then.
        if (IExitGate* gate = Gate()) gate->ShowGate(true);
      },
      true);
}

}  // namespace game
