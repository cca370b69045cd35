// Physics layer against bare Box2D doing the same work in the same run: one step of a
// level-sized world, of the same with ten times the dynamic bodies, and batches of the
// casts the game makes (0.02 m ground probes, 3 m enemy sensors).
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace {

using engine::Vec2;
// Both worlds advance by this many seconds per step, so a change here keeps the two timings
// comparable.
constexpr float kStep = 0.02f;
// Both constructors run these steps, 3 s of simulated time, before any timing. The driver
// therefore enters the timed part at step 150, just as the ball's push turns negative.
constexpr int kWarmSteps = 150;

// One description of the level, built twice.
struct Piece {
  enum Kind { Ground, Slope, Crate, Pebble, Platform, Trigger, Ball } kind;
  Vec2 at;
  Vec2 size;
};

// Both worlds create bodies in the order of this list, so they start from the same layout.
std::vector<Piece> Level(int dynamicBodies) {
  std::vector<Piece> level;
  // 60 static terrain pieces: 40 boxes and 20 sloped edges, 3 m apart along a 120 m run.
  for (int i = 0; i < 40; ++i) level.push_back({Piece::Ground, {3.0f * i, 0.0f}, {3.0f, 1.0f}});
  // For a slope, size holds the half width and the peak height: the first spans x from -1 to 3 at
  // y = 3 and peaks at 3.5.
  for (int i = 0; i < 20; ++i) level.push_back({Piece::Slope, {6.0f * i + 1.0f, 3.0f}, {2.0f, 0.5f}});
  // Bodies fill rows of 120, alternating crates and pebbles. Number 119 sits at x = 108.1, y = 1.0
  // and number 120 starts the next row at x = 1.0, y = 1.9. The 0.9 m spacing exceeds the 0.6 m
  // size, so neighbours start apart.
  for (int i = 0; i < dynamicBodies; ++i)
    level.push_back({i % 2 ? Piece::Pebble : Piece::Crate,
                     {1.0f + 0.9f * static_cast<float>(i % 120), 1.0f + 0.9f * static_cast<float>(i / 120)},
                     {0.6f, 0.6f}});
  for (int i = 0; i < 10; ++i) level.push_back({Piece::Platform, {12.0f * i + 4.0f, 7.0f}, {2.0f, 0.4f}});
  for (int i = 0; i < 20; ++i) level.push_back({Piece::Trigger, {6.0f * i + 2.0f, 1.5f}, {1.0f, 1.0f}});
  // Exactly one ball must be in the list: both Step methods use the ball pointer without a null
  // check.
  level.push_back({Piece::Ball, {10.0f, 2.0f}, {0.5f, 0.5f}});
  return level;
}

// Drives both worlds the same way: the ball is pushed every step, platforms shuttle.
struct Driver {
  int step = 0;
  // The sign changes every 150 steps: steps 0 to 149 push right, 150 to 299 push left.
  Vec2 BallImpulse() const { return {(step / 150) % 2 ? -0.3f : 0.3f, 0.0f}; }
  // Also true at step 0, so platforms created with +1 m/s leave at -1 m/s and turn back at step
  // 100, after 2 s and 2 m.
  bool FlipPlatforms() const { return step % 100 == 0; }
};

// ----------------------------------------------------------------------- our layer

struct LayerWorld {
  explicit LayerWorld(int dynamicBodies) {
    engine::Log::SetEnabled(false);
    for (const Piece& p : Level(dynamicBodies)) {
      // Built deferred, so shapes are made once with their final fields (as templates do).
      engine::GameObject& go = engine.CreateObjectDeferred("piece", nullptr);
      go.transform().SetPosition({p.at.x, p.at.y, 0});
      switch (p.kind) {
        case Piece::Ground:
          go.AddComponent<engine::BoxCollider2D>().SetSize(p.size);
          break;
        case Piece::Slope:
          go.AddComponent<engine::EdgeCollider2D>().SetPoints({{-p.size.x, 0}, {0, p.size.y}, {p.size.x, 0}});
          break;
        case Piece::Crate:
        case Piece::Pebble: {
          go.AddComponent<engine::Rigidbody2D>();
          if (p.kind == Piece::Crate)
            go.AddComponent<engine::BoxCollider2D>().SetSize(p.size);
          else
            go.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f * p.size.x);
          break;
        }
        case Piece::Platform: {
          // The reference is used again after the collider is added and its address is kept in
          // platforms, so the component must stay where it is.
          auto& rb = go.AddComponent<engine::Rigidbody2D>();
          rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
          go.AddComponent<engine::BoxCollider2D>().SetSize(p.size);
          rb.SetVelocity({1.0f, 0.0f});
          platforms.push_back(&rb);
          break;
        }
        case Piece::Trigger: {
          auto& box = go.AddComponent<engine::BoxCollider2D>();
          box.SetTrigger(true);
          box.SetSize(p.size);
          break;
        }
        case Piece::Ball:
          ball = &go.AddComponent<engine::Rigidbody2D>();
          go.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
          break;
      }
      // Comes after the switch so that the object is finished with its components and sizes
      // already set.
      engine.FinishConstruction(go);
    }
    // Sets the starting velocity again now that all objects are finished, before the first step
    // reverses it.
    for (engine::Rigidbody2D* rb : platforms) rb->SetVelocity({1.0f, 0.0f});
    // Has to come last, since Step needs the ball and the platforms in place.
    for (int i = 0; i < kWarmSteps; ++i) Step();
  }
  void Step() {
    ball->AddForce(driver.BallImpulse(), engine::ForceMode2D::Impulse);
    if (driver.FlipPlatforms())
      for (engine::Rigidbody2D* rb : platforms) rb->SetVelocity(-rb->velocity());
    physics.OnPhysicsStep(kStep);  // what the engine runs after FixedUpdate
    ++driver.step;
  }
  b2World& box2d() { return *physics.box2d(); }
  // Must be declared before physics, which is constructed from it and destroyed before it. The
  // member shares the namespace's name, but engine:: still finds the namespace because lookup
  // before :: ignores variables.
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::Rigidbody2D* ball = nullptr;
  std::vector<engine::Rigidbody2D*> platforms;
  Driver driver;
};

// ----------------------------------------------------------------------- bare Box2D

struct BareWorld {
  explicit BareWorld(int dynamicBodies) {
    for (const Piece& p : Level(dynamicBodies)) {
      b2BodyDef def;
      def.position.Set(p.at.x, p.at.y);
      b2FixtureDef fd;
      fd.friction = 0.4f;
      fd.density = 1.0f;
      // CreateFixture clones the shape, so the local shapes may go out of scope once the fixture
      // exists.
      b2PolygonShape box;  // the corners in the order the layer gives them
      const float hx = 0.5f * p.size.x, hy = 0.5f * p.size.y;
      const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
      box.Set(corners, 4);
      fd.shape = &box;
      switch (p.kind) {
        case Piece::Ground:
          world.CreateBody(&def)->CreateFixture(&fd);
          break;
        case Piece::Slope: {
          b2Body* b = world.CreateBody(&def);
          b2Vec2 v[3] = {{-p.size.x, 0}, {0, p.size.y}, {p.size.x, 0}};
          // A chain collides on one side only, so the second pass runs the points in reverse to
          // cover the other. The extra end points continue the end segments in a straight line:
          // from (-2, 0) and (0, 0.5) comes (-4, -0.5).
          for (int pass = 0; pass < 2; ++pass) {  // two-sided, as the layer builds it
            b2ChainShape chain;
            chain.CreateChain(v, 3, v[0] + (v[0] - v[1]), v[2] + (v[2] - v[1]));
            fd.shape = &chain;
            b->CreateFixture(&fd);
            std::swap(v[0], v[2]);
          }
          break;
        }
        case Piece::Crate:
        case Piece::Pebble: {
          def.type = b2_dynamicBody;
          def.angularDamping = 0.05f;
          b2Body* b = world.CreateBody(&def);
          b2CircleShape circle;
          circle.m_radius = 0.5f * p.size.x;
          if (p.kind == Piece::Pebble) fd.shape = &circle;
          b->CreateFixture(&fd);
          b2MassData md;
          b->GetMassData(&md);
          // Scales the inertia to a mass of 1 and must run before the mass is overwritten. A crate
          // of 0.6 by 0.6 at density 1 has mass 0.36, so its inertia grows about 2.78 times.
          md.I *= 1.0f / md.mass;
          md.mass = 1.0f;
          b->SetMassData(&md);
          break;
        }
        case Piece::Platform: {
          def.type = b2_kinematicBody;
          b2Body* b = world.CreateBody(&def);
          b->CreateFixture(&fd);
          b->SetLinearVelocity({1.0f, 0.0f});
          platforms.push_back(b);
          break;
        }
        case Piece::Trigger:
          fd.isSensor = true;
          world.CreateBody(&def)->CreateFixture(&fd);
          break;
        case Piece::Ball: {
          def.type = b2_dynamicBody;
          def.angularDamping = 0.05f;
          ball = world.CreateBody(&def);
          b2CircleShape circle;
          circle.m_radius = 0.5f;
          fd.shape = &circle;
          ball->CreateFixture(&fd);
          b2MassData md;
          ball->GetMassData(&md);
          // Same scaling as for crates: the ball's mass of about 0.785 becomes 1 and its inertia
          // goes from about 0.098 to 0.125.
          md.I *= 1.0f / md.mass;
          md.mass = 1.0f;
          ball->SetMassData(&md);
          break;
        }
      }
    }
    for (int i = 0; i < kWarmSteps; ++i) Step();
  }
  void Step() {
    const Vec2 j = driver.BallImpulse();
    // The true argument wakes the ball if it has fallen asleep; otherwise the impulse would be
    // ignored.
    ball->ApplyLinearImpulseToCenter({j.x, j.y}, true);
    if (driver.FlipPlatforms())
      for (b2Body* b : platforms) b->SetLinearVelocity(-b->GetLinearVelocity());
    // Runs 8 velocity and 3 position iterations; changing either changes the work being compared.
    world.Step(kStep, 8, 3);
    ++driver.step;
  }
  b2World& box2d() { return world; }
  b2World world{b2Vec2(0.0f, -9.81f)};
  b2Body* ball = nullptr;
  std::vector<b2Body*> platforms;
  Driver driver;
};

// Moving platforms count as well as dynamic bodies, so the result can exceed the benchmark's
// argument.
int AwakeBodies(b2World& world) {
  int n = 0;
  for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
    n += b->IsAwake() && b->GetType() != b2_staticBody;
  return n;
}

// Every iteration is one step; the world is rebuilt every kWindow steps so each run times
// the same stretch of the same scenario, whatever the iteration count.
constexpr int kWindow = 500;

// World needs a constructor taking the body count, a Step method and a box2d accessor.
template <class World>
void StepWorld(benchmark::State& state) {
  auto w = std::make_unique<World>(static_cast<int>(state.range(0)));
  int steps = 0;
  for (auto _ : state) {
    // Checked before stepping, so a world is replaced only when another step is due. Rebuilding
    // and its warm-up happen with the clock paused, and each window covers driver steps 150 to
    // 649.
    if (steps == kWindow) {
      state.PauseTiming();
      w.reset();
      w = std::make_unique<World>(static_cast<int>(state.range(0)));
      steps = 0;
      state.ResumeTiming();
    }
    w->Step();
    ++steps;
  }
  state.counters["dynamic"] = static_cast<double>(state.range(0));
  // Read once after the loop, so this and the contact count describe the last world at its final
  // step, not an average.
  state.counters["awake"] = AwakeBodies(w->box2d());
  state.counters["contacts"] = w->box2d().GetContactCount();
}

void BM_Step_Layer(benchmark::State& s) { StepWorld<LayerWorld>(s); }
void BM_Step_Box2D(benchmark::State& s) { StepWorld<BareWorld>(s); }
BENCHMARK(BM_Step_Layer)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Box2D)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

// ----------------------------------------------------------------------------- casts

// 1,000 casts straight down or sideways from points spread over the level.
Vec2 CastOrigin(int i) {
  // Origins run from x = 0 to 119.88, while the height climbs from 1.0 to 2.996 and starts over at
  // i = 500.
  return {0.12f * static_cast<float>(i), 1.0f + 0.004f * static_cast<float>(i % 500)};
}
// Odd casts go down and even ones go right. Both vectors have length 1, so callers can multiply
// them by the cast length.
Vec2 CastDirection(int i) { return i % 2 ? Vec2{0, -1} : Vec2{1, 0}; }

class BareClosest final : public b2RayCastCallback {
 public:
  // Returning the fraction shortens the ray to this hit, so later reports can only be nearer and
  // the last one stored is the closest. Point and normal mean something only when fixture is set.
  float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
    fixture = f;
    point = p;
    normal = n;
    return fraction;
  }
  b2Fixture* fixture = nullptr;
  b2Vec2 point, normal;
};

void BM_Raycast1000_Layer(benchmark::State& state) {
  // The world is not stepped again after its warm-up, so every iteration casts against the same
  // still scene.
  LayerWorld w(30);
  const float length = static_cast<float>(state.range(0)) / 100.0f;
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i)
      hits += static_cast<bool>(w.physics.Raycast(CastOrigin(i), CastDirection(i), length));
  // Keeps the hit count in use, so the compiler cannot drop the casts as dead code.
  benchmark::DoNotOptimize(hits);
}

void BM_Raycast1000_Box2D(benchmark::State& state) {
  BareWorld w(30);
  const float length = static_cast<float>(state.range(0)) / 100.0f;
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      // A fresh callback for each ray, because a null fixture is what marks a miss.
      BareClosest cb;
      const Vec2 o = CastOrigin(i);
      const Vec2 e = o + CastDirection(i) * length;
      w.world.RayCast(&cb, {o.x, o.y}, {e.x, e.y});
      hits += cb.fixture != nullptr;
    }
  benchmark::DoNotOptimize(hits);
}

// Bare Box2D 2.4 has no circle cast: the least it takes is a query and a shape cast per
// candidate, which is what this does.
class BareGather final : public b2QueryCallback {
 public:
  // Returning true keeps the query going. A chain can be reported once per overlapping segment;
  // repeats add work but leave the smallest fraction unchanged.
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
  std::vector<b2Fixture*> found;
};

void BM_CircleCast1000_Layer(benchmark::State& state) {
  LayerWorld w(30);
  const float length = static_cast<float>(state.range(0)) / 100.0f;
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i)
      hits += static_cast<bool>(w.physics.CircleCast(CastOrigin(i), 0.5f, CastDirection(i), length));
  benchmark::DoNotOptimize(hits);
}

void BM_CircleCast1000_Box2D(benchmark::State& state) {
  BareWorld w(30);
  const float length = static_cast<float>(state.range(0)) / 100.0f;
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  // Shared by all casts so the vector keeps its capacity; it must be cleared before each query.
  BareGather gather;
  int hits = 0;
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) {
      const Vec2 o = CastOrigin(i);
      const Vec2 d = CastDirection(i);
      const Vec2 e = o + d * length;
      b2AABB box;
      // Bounds the whole sweep, padded by the radius. For i = 0 and a 3 m cast the box runs from
      // (-0.5, 0.5) to (3.5, 1.5).
      box.lowerBound.Set(std::min(o.x, e.x) - 0.5f, std::min(o.y, e.y) - 0.5f);
      box.upperBound.Set(std::max(o.x, e.x) + 0.5f, std::max(o.y, e.y) + 0.5f);
      gather.found.clear();
      w.world.QueryAABB(&gather, box);
      // The fixture is proxy A and stays still while the circle, proxy B, moves; lambda is then
      // the fraction of the circle's path.
      b2ShapeCastInput in;
      in.proxyB.Set(&circle, 0);
      in.transformB.Set({o.x, o.y}, 0.0f);
      in.translationB.Set(d.x * length, d.y * length);
      // Starts above 1, the largest fraction a hit can have, so a value still at 2 after the loop
      // means a miss.
      float best = 2.0f;
      for (b2Fixture* f : gather.found) {
        in.transformA = f->GetBody()->GetTransform();
        // Each segment of a chain is a separate child, so a slope needs one shape cast per
        // segment.
        for (int c = 0; c < f->GetShape()->GetChildCount(); ++c) {
          in.proxyA.Set(f->GetShape(), c);
          b2ShapeCastOutput out;
          if (b2ShapeCast(&out, &in) && out.lambda < best) best = out.lambda;
        }
      }
      hits += best <= 1.0f;
    }
  benchmark::DoNotOptimize(hits);
}

// Lengths in centimetres: the 0.02 m probe and a 3 m sensor.
BENCHMARK(BM_Raycast1000_Layer)->Arg(2)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast1000_Box2D)->Arg(2)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleCast1000_Layer)->Arg(2)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CircleCast1000_Box2D)->Arg(2)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
