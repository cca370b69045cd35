#pragma once
// A headless world for the ball's tests: an engine with physics, the game's types
// registered, flat edge ground, a ball from the shipped template or built in code, a
// headless sound system that records what played, and recording stand-ins for what the
// ball finds in the scene (level controller, effect pool).

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/Registry.h"
#include "game/ball/Ball.h"
#include "game/ball/BallAnimation.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallEffect.h"
#include "game/ball/BallInterfaces.h"
#include "game/ball/BallMove.h"
#include "game/ball/BallSound.h"
#include "game/frame/EventDispatcher.h"
#include "tests/support/SilentWav.h"

namespace balltest {

/// What the ball played: with no sound manager in these worlds its clips go straight to
/// the engine's sound system, here a headless one over silent clips that keeps the list.
class SoundLog {
 public:
  /// `clips`: the silent clips there are (the ball's four by default).
  explicit SoundLog(engine::Engine& engine, std::vector<std::string> clips = {"jump", "hit", "win", "die"}) {
    static std::atomic<int> n{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("bq_ball_sounds_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(m_folder);
    for (const std::string& clip : clips) testsupport::WriteSilentWav(m_folder / (clip + ".wav"), 0.1f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    m_backend = backend.get();
    m_audio = std::make_unique<engine::AudioSystem>(engine, std::move(backend));
    m_audio->SetClipFolder(m_folder);
  }
  ~SoundLog() {
    m_audio.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  /// Plays of `clip` so far; a looped play fails the test.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const engine::PlayRecord& r : m_backend->played()) {
      EXPECT_FALSE(r.loop) << r.file;
      n += std::filesystem::path(r.file).stem() == clip;
    }
    return n;
  }
  void Clear() { m_backend->ClearPlayed(); }
  /// Another silent clip that can be played and counted.
  void AddClip(const std::string& clip) { testsupport::WriteSilentWav(m_folder / (clip + ".wav"), 0.1f); }

 private:
  std::filesystem::path m_folder;
  engine::HeadlessAudioBackend* m_backend = nullptr;
  std::unique_ptr<engine::AudioSystem> m_audio;
};

/// Records the effects shown.
class EffectLog : public engine::Component, public game::IEffectPool {
 public:
  struct Shown {
    std::string effect;
    engine::Vec3 position;
    engine::Vec2 up;
  };
  std::vector<Shown> shown;
  void ShowEffect(std::string_view effect, engine::Vec3 position, engine::Vec2 up) override {
    shown.push_back({std::string(effect), position, up});
  }
};

/// The level controller's answers to the ball, which finds it in the scene, as the level
/// lifecycle gives them: hearts counted from `EventInGame`, protection while hearts remain,
/// death at zero, and the revive 2 units above the checkpoint.
class LevelStandIn : public engine::Component, public game::IBallLevel {
 public:
  int hearts = 3;
  int attacks = 0;
  int comeBacks = 0;
  engine::Vec2 checkPoint{0, 0};
  engine::Ref<engine::Transform> mapRoot;

  void OnEnable() override {
    game::EventDispatcher::AddListener(gameObject().engine(), this, &LevelStandIn::OnInGame);
  }
  void OnDisable() override {
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &LevelStandIn::OnInGame);
  }
  void OnInGame(const game::EventStruct::EventInGame& e) {
    if (e.status != game::StatusInGame::GetAttack) return;
    ++attacks;
    hearts -= e.Amount;
    game::Ball* ball = game::Ball::Instance();
    if (ball == nullptr) return;
    if (hearts > 0)
      ball->GetProtect();
    else
      ball->SetUpBallLose();
  }
  engine::Transform* MapRoot() override { return mapRoot.Get(); }
  void ComeBackCheckPoint() override {
    ++comeBacks;
    if (hearts <= 0) return;
    if (game::Ball* ball = game::Ball::Instance()) ball->Relife({checkPoint.x, checkPoint.y + 2.0f});
  }
};

inline void RegisterTypes(engine::TypeRegistry& r) {
  game::RegisterGameTypes(r);
  engine::RegisterPhysicsTypes(r);
  engine::RegisterRenderTypes(r);
}

class BallWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypes(engine.types());
    sound = std::make_unique<SoundLog>(engine);
    auto& standIns = engine.CreateObject("Stand-ins");
    effects = &standIns.AddComponent<EffectLog>();
    level = &standIns.AddComponent<LevelStandIn>();
  }
  void TearDown() override { sound.reset(); }

  /// A flat two-sided edge from x0 to x1 at height y (layer 0).
  engine::GameObject& Ground(float y = 0.0f, float x0 = -50.0f, float x1 = 200.0f,
                             const char* name = "Ground") {
    auto& go = engine.CreateObject(name);
    auto& edge = go.AddComponent<engine::EdgeCollider2D>();
    edge.SetPoints({{x0, y}, {x1, y}});
    return go;
  }
  /// A box; Static makes a collider without a body.
  engine::GameObject& Box(engine::Vec2 at, engine::Vec2 size, engine::RigidbodyType2D type,
                          const char* name = "Box") {
    auto& go = engine.CreateObject(name);
    go.transform().SetPosition({at.x, at.y, 0});
    if (type != engine::RigidbodyType2D::Static) go.AddComponent<engine::Rigidbody2D>().SetBodyType(type);
    go.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return go;
  }

  /// The shipped ball template at `at`.
  game::Ball& TemplateBall(engine::Vec2 at) {
    auto r = engine::Templates::Instantiate(engine, "templates/Ball.json");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    r.root->transform().SetPosition({at.x, at.y, 0});
    return *r.root->GetComponent<game::Ball>();
  }

  /// A ball built in code with round numbers, so impulses can be checked exactly:
  /// mass 1, no drag, frictionless unless asked (impulses then stay linear velocity).
  game::Ball& CodeBall(engine::Vec2 at, float friction = 0.0f) {
    auto& go = engine.CreateObject("Ball");
    go.SetLayer(engine::LayerSettings::Current().Find("Ball"));
    go.transform().SetPosition({at.x, at.y, 0});
    auto& rb = go.AddComponent<engine::Rigidbody2D>();
    rb.SetLinearDrag(0.0f);
    rb.SetAngularDrag(0.0f);
    auto& circle = go.AddComponent<engine::CircleCollider2D>();
    circle.SetMaterial({friction, 0.0f});
    auto& fig = go.AddComponent<engine::FigureRenderer>();
    fig.figure.path = "anim/ball.json";
    fig.animationName = "Idle";
    fig.Initialize();  // it woke before the path was set
    auto& anim = go.AddComponent<game::BallAnimation>();
    anim.idle_Play = "Idle";
    anim.run_Play = "Run";
    anim.hit_Play = "Hit";
    anim.lose_Play = "Lose";
    anim.win = "Win";
    go.AddComponent<game::BallEffect>().ps_BallJump = "BallJump";
    auto& snd = go.AddComponent<game::BallSound>();
    snd.soundJump = "jump";
    snd.soundHit = "hit";
    snd.soundWin = "win";
    snd.soundDie = "die";
    go.AddComponent<game::BallCollider>();
    auto& move = go.AddComponent<game::BallMove>();
    move.speed = 1.0f;
    move.percentInSky = 0.5f;
    move.percentJump = 0.5f;
    move.force = 6.0f;
    return go.AddComponent<game::Ball>();
  }

  /// Destroys a ball (freed at the end of the frame), so the next one may be made.
  void RemoveBall(game::Ball& ball) { engine.Destroy(&ball.gameObject()); }

  /// Runs frames until `n` more physics steps have run.
  void Steps(int n) {
    const std::uint64_t until = engine.time().fixedStepCount + static_cast<std::uint64_t>(n);
    loop.RunUntil([&] { return engine.time().fixedStepCount >= until; },
                  10 * static_cast<std::uint64_t>(n) + 10);
  }
  /// Runs frames of `dt` seconds for `seconds` of game time.
  void Run(double seconds, double dt = 0.01) {
    for (double t = 0; t + 1e-9 < seconds; t += dt) engine.Frame(dt);
  }

  static std::string Clip(game::Ball& ball) {
    auto* fig = ball.GetBallAnimation()->Skeleton();
    const engine::TrackEntry* e = fig ? fig->current(0) : nullptr;
    return e ? e->name() : std::string();
  }

  engine::Engine engine;
  engine::PhysicsWorld world{engine};
  engine::HeadlessLoop loop{engine};
  std::unique_ptr<SoundLog> sound;
  EffectLog* effects = nullptr;
  LevelStandIn* level = nullptr;
};

}  // namespace balltest
