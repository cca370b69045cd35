#pragma once
// A headless world for the ball's tests: an engine with physics, the game's types
// registered, flat edge ground, a ball from the shipped template or built in code, and
// recording stand-ins for the seams (level controller, sound manager, effect pool).

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace balltest {

/// Records what the ball asked the sound manager to play.
class SoundLog : public engine::Component, public game::IBallSoundPlayer {
 public:
  std::vector<std::string> played;
  void PlaySound(std::string_view clip, bool isLoop) override {
    EXPECT_FALSE(isLoop);
    played.emplace_back(clip);
  }
  int Count(const std::string& clip) const {
    int n = 0;
    for (const auto& c : played) n += c == clip;
    return n;
  }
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

/// The level controller's answers to the ball, as the level lifecycle gives them: hearts
/// counted from `EventInGame`, protection while hearts remain, death at zero, and the
/// revive 2 units above the checkpoint.
class LevelStandIn : public engine::Component, public game::IBallLevel {
 public:
  int hearts = 3;
  int attacks = 0;
  int comeBacks = 0;
  engine::Vec2 checkPoint{0, 0};
  engine::Ref<engine::Transform> mapRoot;

  void OnEnable() override { game::EventDispatcher::AddListener(this, &LevelStandIn::OnInGame); }
  void OnDisable() override { game::EventDispatcher::RemoveListener(this, &LevelStandIn::OnInGame); }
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

inline void RegisterTypesOnce() {
  static bool done = [] {
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    if (!r.Has("Ball")) game::RegisterGameTypes(r);
    if (!r.Has("Rigidbody2D")) engine::RegisterPhysicsTypes(r);
    if (!r.Has("FigureRenderer")) engine::RegisterRenderTypes(r);
    return true;
  }();
  (void)done;
}

class BallWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypesOnce();
    game::EventDispatcher::ClearAllForTests();
    game::BallSeams::Clear();
    auto& seams = engine.CreateObject("Seams");
    sound = &seams.AddComponent<SoundLog>();
    effects = &seams.AddComponent<EffectLog>();
    level = &seams.AddComponent<LevelStandIn>();
    game::BallSeams::sound = sound;
    game::BallSeams::effects = effects;
    game::BallSeams::level = level;
  }
  void TearDown() override {
    game::BallSeams::Clear();
    game::EventDispatcher::ClearAllForTests();
  }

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
    auto r = engine::Templates::Instantiate("templates/Ball.json");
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
  SoundLog* sound = nullptr;
  EffectLog* effects = nullptr;
  LevelStandIn* level = nullptr;
};

}  // namespace balltest
