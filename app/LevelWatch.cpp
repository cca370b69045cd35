#include "app/LevelWatch.h"

#include <cmath>
#include <sstream>

#include "engine/core/Template.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelObject.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "engine/render/CameraFollow.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/objects/CheckPoint.h"
#include "game/play/GameManager.h"

namespace app {

using game::Ball;
using game::BallMove;
using game::CheckPoint;
using game::GameManager;

namespace {

std::string ReadLevel(const std::string& level) {
  const auto full = engine::ResolveDataPath(level);
  const auto text = full ? engine::ReadWholeFile(*full) : std::nullopt;
  return text ? *text : std::string();
}

/// The Tiled id of the checkpoint at `at` (the one the ball reached), 0 when none is there.
int CheckpointAt(engine::Engine& engine, engine::Vec3 at) {
  std::vector<CheckPoint*> points;
  engine.FindObjectsOfType(points);
  for (CheckPoint* c : points) {
    const engine::Vec3 p = c->transform().position();
    if (std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y - at.y) < 1e-3f)
      if (auto* lo = c->GetComponent<engine::LevelObject>()) return lo->tiledId;
  }
  return 0;
}

}  // namespace

LevelWatch::LevelWatch(engine::Engine& engine, std::string levelPath)
    : m_engine(engine), m_level(std::move(levelPath)), m_seen(ReadLevel(m_level)) {
  m_engine.AddSystem(this);
}

LevelWatch::~LevelWatch() { LeaveEngine(); }

void LevelWatch::OnFrameBegin() {
  const double now = m_engine.time().unscaledTime;
  if (now < m_nextPoll) return;
  m_nextPoll = now + kPollSeconds;
  Poll();
}

bool LevelWatch::Changed() {
  std::string text = ReadLevel(m_level);
  // An editor saving mid-write can leave an empty file for a moment: wait for the rest.
  if (text.empty() || text == m_seen) return false;
  m_seen = std::move(text);
  return true;
}

bool LevelWatch::Poll() {
  if (!Changed()) return false;
  GameManager* gm = GameManager::Existing();
  if (gm == nullptr) return false;
  // Templates may have changed with the level: plan from disk afresh.
  engine::ClearLevelCache(m_engine);
  engine::Templates::ClearCache(m_engine);
  const engine::LevelPlan plan =
      engine::PlanLevelText(m_engine, m_seen, m_level, GameManager::LevelLoadOptions());
  if (!plan.ok()) {
    m_errors.clear();
    for (const engine::LevelError& e : plan.errors) m_errors.push_back(e.ToString());
    return false;
  }
  m_errors.clear();
  // Not in play (the home page, a won or lost level): the next start reads the file anyway.
  if (!gm->CurMap || gm->LevelEnded()) return false;
  Reload();
  return m_errors.empty();
}

void LevelWatch::Reload() {
  GameManager& gm = *GameManager::Existing();
  // What carries over: the checkpoint reached (by its Tiled id) and the camera.
  const int checkpoint = gm.CurMap ? CheckpointAt(m_engine, gm.CheckPoint) : 0;
  engine::CameraFollow* cam = gm.Cam();
  const engine::Vec3 camera = cam ? cam->transform().position() : engine::Vec3{};
  gm.ReloadLevel();
  if (!gm.CurMap || gm.GetBall() == nullptr) {
    // The plan was good, building it was not (something only a live level shows).
    m_errors = {gm.LastLoadError().empty() ? m_level + ": the level could not be built" : gm.LastLoadError()};
    return;
  }
  m_errors.clear();
  ++m_reloads;
  Ball& ball = *gm.GetBall();
  if (checkpoint != 0) {
    std::vector<CheckPoint*> points;
    m_engine.FindObjectsOfType(points);
    for (CheckPoint* c : points)
      if (auto* lo = c->GetComponent<engine::LevelObject>(); lo && lo->tiledId == checkpoint) {
        gm.CheckPoint = c->transform().position();
        ball.Relife({gm.CheckPoint.x, gm.CheckPoint.y + GameManager::kReviveHeight});
        if (BallMove* move = ball.GetBallMove())
          if (engine::Rigidbody2D* rb = move->Rigi2D()) {
            rb->SetVelocity({0.0f, 0.0f});
            rb->SetAngularVelocity(0.0f);
          }
      }
  }
  if (cam) cam->transform().SetPosition(camera);
}

std::string LevelWatch::OverlayText() const {
  if (m_errors.empty()) return "";
  std::string out = m_level + ": the edit has errors; the level before it plays on\n";
  for (const std::string& e : m_errors) out += e + "\n";
  return out;
}

}  // namespace app
