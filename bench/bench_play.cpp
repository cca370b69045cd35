// A level played from its winning replay through LevelSession, headless, without drawing:
// time per frame of physics and game logic (mean, median, 99th percentile, max), split
// into the physics step and the rest. Beside it, bare Box2D stepping a copy of the same
// level's bodies along the same ball path, for what the step itself costs. Last, the
// largest level laid out ten times (TenfoldLevel.h), nobody at the controls: its frames
// with every component of the game.
#include <box2d/box2d.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <unordered_set>

#include "PlayBench.h"
#include "TenfoldLevel.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/enemies/BunchRayCast.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/Raycaster2D.h"
#include "game/frame/EventDispatcher.h"
#include "game/play/GameManager.h"

// Every allocation of the process is counted, so a benchmark can tell what its loop allocated.
// Only `new` is replaced: the library's `delete` frees what malloc gave.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
}
// Not inlined: the compiler would otherwise see malloc paired with delete and warn.
[[gnu::noinline]] void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}

namespace {

using playbench::ThreadNs;
using playbench::WallNs;

std::string LevelPath(int level) {
  if (level == playbench::kSandboxLevel)
    return std::string("levels/sandbox/") + playbench::kSandboxName + ".tmj";
  if (level == playbench::kBossArenaLevel)
    return std::string("levels/sandbox/") + playbench::kBossArenaName + ".tmj";
  char name[64];
  if (level == playbench::kSandboxLevel)
    std::snprintf(name, sizeof name, "levels/sandbox/%s.tmj", playbench::kSandboxName);
  else
    std::snprintf(name, sizeof name, "levels/grassfield/%02d.tmj", level);
  return name;
}

b2Body* BallBody(game::LevelSession& s) {
  game::Ball* ball = s.manager().GetBall();
  engine::Rigidbody2D* rb = ball ? ball->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
  return rb ? rb->body() : nullptr;
}

// ------------------------------------------------------------------ the game's frame

void BM_LevelFrame(benchmark::State& state) {
  playbench::SetUpGame();
  const int level = static_cast<int>(state.range(0));
  engine::Replay replay;
  if (!playbench::LoadReplay(level, replay)) {
    state.SkipWithError("cannot read the replay");
    return;
  }
  std::vector<std::int64_t> frames, physics, rest;
  std::int64_t cpu = 0;
  int bodies = 0, colliders = 0, objects = 0, components = 0, won = 0, plays = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<game::LevelSession>(replay.level);
    if (!session->ok()) {
      state.SkipWithError(session->error().c_str());
      return;
    }
    engine::Engine& eng = session->engine();
    engine::PhysicsWorld& world = *eng.GetSystem<engine::PhysicsWorld>();
    bodies = world.BodyCount();
    colliders = world.ColliderCount();
    objects = static_cast<int>(eng.ObjectCount());
    components = static_cast<int>(eng.RunningComponentCount());
    auto timer = std::make_unique<playbench::TimedPhysics>(eng, world);
    auto player = std::make_unique<engine::ReplayPlayer>(eng, session->target(), replay);
    const std::uint64_t grace = static_cast<std::uint64_t>(5.0f / eng.time().fixedDeltaTime);
    state.ResumeTiming();
    const std::int64_t c0 = ThreadNs();
    for (std::uint64_t n = 0;
         session->Outcome() == engine::ReplayOutcome::Playing && n < replay.steps + grace; ++n) {
      timer->last = 0;
      const std::int64_t t0 = WallNs();
      session->Step();
      const std::int64_t t = WallNs() - t0;
      frames.push_back(t);
      physics.push_back(timer->last);
      rest.push_back(t - timer->last);
    }
    cpu += ThreadNs() - c0;
    state.PauseTiming();
    won += session->Outcome() == engine::ReplayOutcome::Won;
    ++plays;
    player.reset();
    timer.reset();
    session.reset();
    state.ResumeTiming();
  }
  playbench::Report(state, "frame", playbench::Summarise(frames));
  playbench::Report(state, "physics", playbench::Summarise(physics));
  playbench::Report(state, "rest", playbench::Summarise(rest));
  // Thread CPU over whole plays: checks that the clock per frame saw CPU work, not waiting.
  state.counters["cpu_mean_us"] =
      frames.empty() ? 0.0 : static_cast<double>(cpu) / static_cast<double>(frames.size()) / 1e3;
  state.counters["frames_per_play"] = static_cast<double>(frames.size()) / std::max(plays, 1);
  state.counters["won"] = plays ? static_cast<double>(won) / plays : 0.0;
  state.counters["bodies"] = bodies;
  state.counters["colliders"] = colliders;
  state.counters["objects"] = objects;
  state.counters["components"] = components;
  state.SetLabel(LevelPath(level));
}
BENCHMARK(BM_LevelFrame)
    ->DenseRange(0, playbench::kBossArenaLevel)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ bare Box2D

// One body of the level's world as built by our layer, to be built again in a bare world.
struct BodyCopy {
  b2BodyDef def;
  b2MassData mass{};
  struct Fixture {
    b2FixtureDef def;
    b2Shape::Type type = b2Shape::e_circle;
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    std::vector<b2Vec2> chain;
    b2Vec2 prev{}, next{};
  };
  std::vector<Fixture> fixtures;
};

// The ball's state as each physics step of the game began, and the level bodies gone after it.
struct StepTrace {
  b2Vec2 position{}, velocity{};
  float angle = 0, spin = 0;
  bool awake = true;
  b2Vec2 push{};  // velocity the game's logic gave the ball since the last step
  float pushSpin = 0;
  std::vector<int> destroyed;
};

struct LevelTrace {
  b2Vec2 gravity{};
  bool sleeping = true, warm = true, continuous = true, subStepping = false;
  std::vector<BodyCopy> bodies;
  int ball = -1;
  int bornLater = 0;  // bodies the game made during play (not copied)
  std::vector<StepTrace> steps;
  std::string error;
};

BodyCopy CopyBody(b2Body* b) {
  BodyCopy c;
  c.def.type = b->GetType();
  c.def.position = b->GetPosition();
  c.def.angle = b->GetAngle();
  c.def.linearVelocity = b->GetLinearVelocity();
  c.def.angularVelocity = b->GetAngularVelocity();
  c.def.linearDamping = b->GetLinearDamping();
  c.def.angularDamping = b->GetAngularDamping();
  c.def.allowSleep = b->IsSleepingAllowed();
  c.def.awake = b->IsAwake();
  c.def.fixedRotation = b->IsFixedRotation();
  c.def.bullet = b->IsBullet();
  c.def.enabled = b->IsEnabled();
  c.def.gravityScale = b->GetGravityScale();
  b->GetMassData(&c.mass);
  for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    BodyCopy::Fixture x;
    x.def.friction = f->GetFriction();
    x.def.restitution = f->GetRestitution();
    x.def.restitutionThreshold = f->GetRestitutionThreshold();
    x.def.density = f->GetDensity();
    x.def.isSensor = f->IsSensor();
    x.def.filter = f->GetFilterData();
    x.type = f->GetType();
    switch (x.type) {
      case b2Shape::e_circle:
        x.circle = *static_cast<b2CircleShape*>(f->GetShape());
        break;
      case b2Shape::e_polygon:
        x.polygon = *static_cast<b2PolygonShape*>(f->GetShape());
        break;
      case b2Shape::e_edge:
        x.edge = *static_cast<b2EdgeShape*>(f->GetShape());
        break;
      case b2Shape::e_chain: {
        auto* ch = static_cast<b2ChainShape*>(f->GetShape());
        x.chain.assign(ch->m_vertices, ch->m_vertices + ch->m_count);
        x.prev = ch->m_prevVertex;
        x.next = ch->m_nextVertex;
        break;
      }
      default:
        break;
    }
    c.fixtures.push_back(std::move(x));
  }
  return c;
}

// Plays the level once through the game, copying its world before the first step and
// noting the ball's path and the bodies removed at each step.
LevelTrace TraceLevel(int level) {
  LevelTrace tr;
  engine::Replay replay;
  if (!playbench::LoadReplay(level, replay)) {
    tr.error = "cannot read the replay";
    return tr;
  }
  game::LevelSession session(replay.level);
  if (!session.ok()) {
    tr.error = session.error();
    return tr;
  }
  engine::PhysicsWorld& world = *session.engine().GetSystem<engine::PhysicsWorld>();
  b2World& w = *world.box2d();
  tr.gravity = w.GetGravity();
  tr.sleeping = w.GetAllowSleeping();
  tr.warm = w.GetWarmStarting();
  tr.continuous = w.GetContinuousPhysics();
  tr.subStepping = w.GetSubStepping();
  std::map<b2Body*, int> index;
  const b2Body* ball = BallBody(session);
  for (b2Body* b = w.GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (b == ball) tr.ball = static_cast<int>(tr.bodies.size());
    index[b] = static_cast<int>(tr.bodies.size());
    tr.bodies.push_back(CopyBody(b));
  }
  if (tr.ball < 0) {
    tr.error = "no ball body";
    return tr;
  }
  std::unordered_set<b2Body*> seen;
  b2Vec2 lastVelocity = ball->GetLinearVelocity();
  float lastSpin = ball->GetAngularVelocity();
  playbench::TimedPhysics timer(session.engine(), world);
  timer.before = [&] {
    StepTrace s;
    if (b2Body* b = BallBody(session)) {
      s.position = b->GetPosition();
      s.angle = b->GetAngle();
      s.velocity = b->GetLinearVelocity();
      s.spin = b->GetAngularVelocity();
      s.awake = b->IsAwake();
      s.push = s.velocity - lastVelocity;
      s.pushSpin = s.spin - lastSpin;
    }
    tr.steps.push_back(s);
  };
  timer.after = [&] {
    if (b2Body* b = BallBody(session)) {
      lastVelocity = b->GetLinearVelocity();
      lastSpin = b->GetAngularVelocity();
    }
    std::unordered_set<b2Body*> alive;
    for (b2Body* b = w.GetBodyList(); b != nullptr; b = b->GetNext()) {
      alive.insert(b);
      if (!index.count(b) && seen.insert(b).second) ++tr.bornLater;
    }
    for (auto it = index.begin(); it != index.end();) {
      if (alive.count(it->first)) {
        ++it;
        continue;
      }
      tr.steps.back().destroyed.push_back(it->second);
      it = index.erase(it);
    }
  };
  const game::LevelRunResult r = session.Play(replay);
  if (r.outcome != engine::ReplayOutcome::Won) tr.error = "the replay did not win";
  return tr;
}

const LevelTrace& Trace(int level) {
  static std::map<int, LevelTrace> traces;
  auto it = traces.find(level);
  if (it == traces.end()) it = traces.emplace(level, TraceLevel(level)).first;
  return it->second;
}

struct BareWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;
};

BareWorld Build(const LevelTrace& tr) {
  BareWorld bw;
  bw.world = std::make_unique<b2World>(tr.gravity);
  bw.world->SetAllowSleeping(tr.sleeping);
  bw.world->SetWarmStarting(tr.warm);
  bw.world->SetContinuousPhysics(tr.continuous);
  bw.world->SetSubStepping(tr.subStepping);
  for (const BodyCopy& c : tr.bodies) {
    b2Body* b = bw.world->CreateBody(&c.def);
    for (const BodyCopy::Fixture& x : c.fixtures) {
      b2FixtureDef fd = x.def;
      b2ChainShape chain;
      switch (x.type) {
        case b2Shape::e_circle:
          fd.shape = &x.circle;
          break;
        case b2Shape::e_polygon:
          fd.shape = &x.polygon;
          break;
        case b2Shape::e_edge:
          fd.shape = &x.edge;
          break;
        case b2Shape::e_chain:
          chain.CreateChain(x.chain.data(), static_cast<int>(x.chain.size()), x.prev, x.next);
          fd.shape = &chain;
          break;
        default:
          continue;
      }
      b->CreateFixture(&fd);
    }
    if (c.def.type == b2_dynamicBody) b->SetMassData(&c.mass);
    bw.bodies.push_back(b);
  }
  return bw;
}

void BM_BareBox2D(benchmark::State& state) {
  playbench::SetUpGame();
  const LevelTrace& tr = Trace(static_cast<int>(state.range(0)));
  if (!tr.error.empty()) {
    state.SkipWithError(tr.error.c_str());
    return;
  }
  constexpr float kStep = 0.02f;
  std::vector<std::int64_t> steps;
  int contacts = 0, corrections = 0, plays = 0;
  std::int64_t cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BareWorld bw = Build(tr);
    b2Body* ball = bw.bodies[static_cast<std::size_t>(tr.ball)];
    state.ResumeTiming();
    const std::int64_t c0 = ThreadNs();
    for (const StepTrace& s : tr.steps) {
      const std::int64_t t0 = WallNs();
      // The ball gets the pushes the game's logic gave it; where its path parts from the
      // game's by more than 1 cm it is put back on it, so it meets the same shapes.
      if (ball != nullptr) {
        if ((ball->GetPosition() - s.position).LengthSquared() > 1e-4f) {
          ball->SetTransform(s.position, s.angle);
          ball->SetLinearVelocity(s.velocity);
          ball->SetAngularVelocity(s.spin);
          ++corrections;
        } else {
          ball->SetLinearVelocity(ball->GetLinearVelocity() + s.push);
          ball->SetAngularVelocity(ball->GetAngularVelocity() + s.pushSpin);
        }
        ball->SetAwake(s.awake);
      }
      bw.world->Step(kStep, 8, 3);
      steps.push_back(WallNs() - t0);
      for (int gone : s.destroyed) {
        if (gone == tr.ball) ball = nullptr;
        bw.world->DestroyBody(bw.bodies[static_cast<std::size_t>(gone)]);
        bw.bodies[static_cast<std::size_t>(gone)] = nullptr;
      }
    }
    cpu += ThreadNs() - c0;
    contacts = bw.world->GetContactCount();
    ++plays;
  }
  state.counters["corrections_per_play"] = plays ? static_cast<double>(corrections) / plays : 0.0;
  playbench::Report(state, "step", playbench::Summarise(steps));
  state.counters["cpu_mean_us"] =
      steps.empty() ? 0.0 : static_cast<double>(cpu) / static_cast<double>(steps.size()) / 1e3;
  state.counters["steps_per_play"] = static_cast<double>(tr.steps.size());
  state.counters["bodies"] = static_cast<double>(tr.bodies.size());
  state.counters["born_later"] = tr.bornLater;
  state.counters["contacts_at_end"] = contacts;
  state.SetLabel(LevelPath(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_BareBox2D)
    ->DenseRange(0, playbench::kLevelCount - 1)
    ->Iterations(3)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ enemies

// Twenty enemies from the shipped templates (walkers, chasers and bombs in turn) patrolling
// between bounds on a long floor, each casting its two rows of rays every frame; the ball
// rests in sight of the first one. Time per frame of physics and game logic, one physics
// step per frame as in play; the enemies' share is the frame minus the same world without
// them (BM_EnemyFrame/0).
struct EnemyArena {
  engine::Engine engine;
  engine::PhysicsWorld world{engine};
  std::vector<game::EnemyBase*> enemies;

  /// Bodies floating in the water area, when there is one.
  std::vector<engine::Rigidbody2D*> floating;

  explicit EnemyArena(int count, bool water = false) {
    game::RegisterAllTypes(engine.types());
    engine.CreateObject("Events").AddComponent<game::EventDispatcher>();
    auto& floor = engine.CreateObject("Floor");
    floor.SetTag("Ground");
    floor.SetLayer(engine.GetSystem<engine::PhysicsWorld>()->NameToLayer("Ground"));
    floor.AddComponent<engine::EdgeCollider2D>().SetPoints({{-20, 0}, {200, 0}});
    const int bound = world.NameToLayer("Bound");
    auto stop = [&](float x) {
      auto& b = engine.CreateObject("Bound");
      b.SetTag("Bound");
      b.SetLayer(bound);
      b.transform().SetPosition({x, 1, 0});
      b.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 2.0f});
    };
    const char* kinds[] = {"Walker", "Chaser", "Bomb"};
    for (int i = 0; i < count; ++i) {
      const float x = 4.0f + 7.0f * static_cast<float>(i);
      stop(x - 3.0f);
      auto r =
          engine::Templates::Instantiate(engine, std::string("templates/enemies/") + kinds[i % 3] + ".json");
      if (!r.ok()) continue;
      r.root->transform().SetPosition({x, 0.5f, 0});
      enemies.push_back(r.root->GetComponent<game::EnemyBase>());
    }
    auto ball = engine::Templates::Instantiate(engine, "templates/Ball.json");
    if (ball.ok()) ball.root->transform().SetPosition({1.5f, 0.5f, 0});
    if (water) Flood();
    for (int i = 0; i < 50; ++i) engine.Frame(engine.time().fixedDeltaTime);  // settle
  }

  /// A basin 20 wide and 3 deep past the last enemy, as a level makes it (bobbing surface,
  /// ring of 30 splashes), with eight crates and a boat dropped from high enough that they
  /// splash in about half a second into the timed frames, then float on the bobbing surface.
  void Flood() {
    const nlohmann::json doc = {
        {"root",
         {{"template", "templates/props/Water.json"},
          {"position", {152.0f, 1.5f}},
          {"overrides", {{"BoxCollider2D.size", {20, 3}}, {"SpriteRenderer.size", {20, 3}}}}}}};
    if (!engine::Templates::InstantiateDocument(engine, doc, "bench water").ok()) return;
    auto drop = [&](const char* templ, float x, float y) {
      auto r = engine::Templates::Instantiate(engine, templ);
      if (!r.ok()) return;
      r.root->transform().SetPosition({x, y, 0});
      if (auto* rb = r.root->GetComponent<engine::Rigidbody2D>()) floating.push_back(rb);
    };
    for (int i = 0; i < 8; ++i)
      drop("templates/props/BoxWater.json", 143.5f + 1.6f * static_cast<float>(i),
           16.0f + 0.5f * static_cast<float>(i));
    drop("templates/props/BoatCS.json", 157.0f, 18.0f);
  }
};

void EnemyFrames(benchmark::State& state, bool water) {
  playbench::SetUpGame();
  const int count = static_cast<int>(state.range(0));
  std::vector<std::int64_t> frames, physics, rest;
  int chasing = 0, alive = 0, afloat = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto arena = std::make_unique<EnemyArena>(count, water);
    engine::Engine& eng = arena->engine;
    auto timer = std::make_unique<playbench::TimedPhysics>(eng, arena->world);
    state.ResumeTiming();
    for (int n = 0; n < 1000; ++n) {
      timer->last = 0;
      const std::int64_t t0 = WallNs();
      eng.Frame(eng.time().fixedDeltaTime);
      const std::int64_t t = WallNs() - t0;
      frames.push_back(t);
      physics.push_back(timer->last);
      rest.push_back(t - timer->last);
    }
    state.PauseTiming();
    chasing = alive = 0;
    for (const game::EnemyBase* e : arena->enemies) {
      alive += e->gameObject().activeSelf();
      chasing += e->status == game::EnemyBase::EnemyStatus::TargetPlayer;
    }
    afloat = 0;
    for (const engine::Rigidbody2D* rb : arena->floating) afloat += rb->position().y > 0.6f;
    timer.reset();
    arena.reset();
    state.ResumeTiming();
  }
  playbench::Report(state, "frame", playbench::Summarise(frames));
  playbench::Report(state, "physics", playbench::Summarise(physics));
  playbench::Report(state, "rest", playbench::Summarise(rest));
  state.counters["enemies"] = count;
  state.counters["alive_at_end"] = alive;
  state.counters["chasing_at_end"] = chasing;
  if (water) state.counters["afloat_at_end"] = afloat;
}
void BM_EnemyFrame(benchmark::State& state) { EnemyFrames(state, false); }
BENCHMARK(BM_EnemyFrame)->Arg(0)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

// The same twenty enemies beside a water area with nine floating bodies (eight crates and a
// boat splashing in, then bobbing): the frame the level budget is set for.
void BM_EnemyWaterFrame(benchmark::State& state) { EnemyFrames(state, true); }
BENCHMARK(BM_EnemyWaterFrame)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);

// The sensors alone: every row of the twenty enemies cast again, and a fan of four rays over
// them; counts what the casts allocate (they must not).
void BM_EnemySensors(benchmark::State& state) {
  playbench::SetUpGame();
  EnemyArena arena(20);
  std::vector<game::BunchRayCast*> rows;
  arena.engine.FindObjectsOfType(rows);
  auto& fanObject = arena.engine.CreateObject("Fan");
  fanObject.transform().SetPosition({-10.0f, 0.5f, 0});
  auto& fan = fanObject.AddComponent<game::Raycaster2D>();
  fan.rayCount = 4;
  fan.raySpacing = 0.3f;
  fan.distance = 150;
  fan.Cast();  // the first cast makes the records
  for (game::BunchRayCast* r : rows) r->Cast();
  std::uint64_t casts = 0;
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    for (game::BunchRayCast* r : rows) r->Cast();
    fan.Cast();
    casts += rows.size() + 1;
  }
  const std::uint64_t allocations = g_allocations.load() - before;
  state.counters["rows"] = static_cast<double>(rows.size());
  state.counters["allocations_per_cast"] =
      casts ? static_cast<double>(allocations) / static_cast<double>(casts) : 0;
  state.counters["fan_hits"] = static_cast<double>(fan.raycasters[2].hit);
}
BENCHMARK(BM_EnemySensors)->Unit(benchmark::kMicrosecond);
// ------------------------------------------------------------------ ten times the largest

// A data folder like the shipped one (everything linked) whose levels folder also holds the
// tenfold level; made on first use, removed when the program ends.
struct TenfoldData {
  std::filesystem::path dir;
  std::string level = "levels/grassfield/98.tmj";
  bool ok = false;
  TenfoldData() {
    namespace fs = std::filesystem;
    const fs::path real = engine::DataRoot();
    dir = fs::temp_directory_path() / ("bq_bench_play_" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "levels")
        fs::create_directory_symlink(e.path(), dir / e.path().filename(), ec);
    fs::copy(real / "levels", dir / "levels", fs::copy_options::recursive, ec);
    ok = !ec && benchlevel::WriteTenfold(real / "levels/grassfield/05.tmj", dir / level);
    if (ok) engine::SetDataRoot(dir);
  }
  ~TenfoldData() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// One frame of the tenfold level (one physics step), after 2 s of settling; the HUD, the
// camera and every level object of the game run. Counters: the physics step's share and
// what building the whole session took.
void BM_TenfoldLevelFrame(benchmark::State& state) {
  playbench::SetUpGame();
  static TenfoldData data;
  if (!data.ok) {
    state.SkipWithError("cannot write the tenfold level");
    return;
  }
  const std::int64_t b0 = WallNs();
  auto session = std::make_unique<game::LevelSession>(data.level);
  const std::int64_t built = WallNs() - b0;
  if (!session->ok()) {
    state.SkipWithError(session->error().c_str());
    return;
  }
  engine::Engine& eng = session->engine();
  engine::PhysicsWorld& world = *eng.GetSystem<engine::PhysicsWorld>();
  auto timer = std::make_unique<playbench::TimedPhysics>(eng, world);
  for (int i = 0; i < 100; ++i) session->Step();
  std::int64_t physics = 0, frames = 0;
  for (auto _ : state) {
    timer->last = 0;
    session->Step();
    physics += timer->last;
    ++frames;
  }
  state.counters["physics_mean_us"] =
      frames ? static_cast<double>(physics) / static_cast<double>(frames) / 1e3 : 0;
  state.counters["session_ms"] = static_cast<double>(built) / 1e6;
  state.counters["objects"] = static_cast<double>(eng.ObjectCount());
  state.counters["components"] = static_cast<double>(eng.RunningComponentCount());
  state.counters["bodies"] = world.BodyCount();
  state.counters["colliders"] = world.ColliderCount();
  state.counters["playing"] = session->Outcome() == engine::ReplayOutcome::Playing;
  timer.reset();
  session.reset();
}
BENCHMARK(BM_TenfoldLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
