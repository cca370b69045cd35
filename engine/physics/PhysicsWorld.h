#pragma once
/// The physics of one engine: a Box2D world joined to the frame as an `EngineSystem`.
/// Make one after the engine and keep it alive while objects use physics; components find
/// it when they are enabled as `gameObject().engine().GetSystem<PhysicsWorld>()`.
///
/// Each fixed step, after every FixedUpdate (`OnPhysicsStep`):
///  1. transforms moved from outside (code, tweens, re-parenting, a moved parent) move
///     their bodies: kinematic ones and riders of moved carriers travel there during the
///     step, others are teleported (Rigidbody2D.h); changed layers are re-filtered;
///  2. buoyancy forces, then the travel and MovePosition velocities are applied;
///  3. Box2D steps (8 velocity, 3 position iterations); its listener only records;
///  4. trigger overlaps Box2D does not make (kinematic and static bodies) are computed;
///  5. body poses are written to their transforms, parents before children;
///  6. contact hooks are delivered in collider creation order: enter, stay (every step
///     while touching) and exit.
/// Nothing here may be called from inside Box2D callbacks (none reach game code).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PhysicsHandles.h"

namespace engine {

class BuoyancyEffector2D;
class Collider2D;
class Joint2D;
class Rigidbody2D;

/// Bit i set: layer i. All layers by default.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xffffffffu;

/// The result of a cast; empty (false) when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  ///< the collider's body, or null
  Vec2 point;                        ///< world hit point on the collider's surface
  Vec2 normal;                       ///< unit surface normal at the hit, against the cast
  Vec2 centroid;                     ///< circle casts: the circle's centre at the hit
  float distance = 0.0f;             ///< metres along the cast
  float fraction = 0.0f;             ///< distance / cast length
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld final : public EngineSystem {
 public:
  /// Joins `engine`'s frame; `engine` must outlive the world.
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Gravity, m/s^2; (0, -9.81) by default.
  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  // Layers: the object's layer (0..31) picks the row of the collision matrix. Names and
  // matrix are read from settings/physics.json when the world is made (LayerSettings.h).
  /// Names a layer (for masks); "" clears the name.
  void SetLayerName(int layer, std::string name);
  std::string_view LayerName(int layer) const;
  /// The layer of that name, or -1.
  int NameToLayer(std::string_view name) const;
  /// Mask of the named layers; unknown names are logged and skipped.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;
  /// The same for a list read from data (a component's `layerMask` field).
  LayerMask GetMask(std::span<const std::string> names) const;
  /// Whether colliders on layers a and b touch (symmetric; as settings/physics.json says).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // Queries. Directions need not be unit length; a zero direction, a negative or NaN
  // distance finds nothing. A ray that starts inside a shape does not hit that shape.
  /// First collider along the ray within `distance` metres.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers,
                       bool hitTriggers = true) const;
  /// Every collider along the ray, nearest first, one hit per collider, at most
  /// `results.size()` of them (the nearest). Returns how many were written.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                 LayerMask mask = kAllLayers, bool hitTriggers = true) const;
  /// First collider touched by a circle moved from `origin` along `direction`. A collider
  /// the circle already overlaps at the start is hit at distance 0.
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          LayerMask mask = kAllLayers, bool hitTriggers = true) const;
  /// A collider overlapping the circle (the earliest created), or null.
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers,
                            bool hitTriggers = true) const;
  /// Colliders overlapping the circle in creation order, at most `results.size()`.
  int OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask = kAllLayers,
                       bool hitTriggers = true) const;

  // Debugging.
  /// Sends shapes, the contacts of the last step and recorded casts to `draw`.
  void DrawDebug(PhysicsDebugDraw& draw, unsigned flags = kDrawAll) const;
  /// Keeps the last 64 casts for `DrawDebug` while on (off by default: casts stay cheap).
  void SetRecordCasts(bool on);

  /// Number of bodies and colliders in the world, and of touching collider pairs.
  int BodyCount() const;
  int ColliderCount() const { return static_cast<int>(m_colliders.size()); }
  /// Number of joints made (components waiting for a body are not counted).
  int JointCount() const;
  int ContactPairCount() const;

  /// The Box2D world (tests and tools, through PhysicsInternal.h; do not keep its bodies).
  Box2dWorldPtr box2d() const { return m_world; }

  // EngineSystem.
  void OnFrameBegin() override;
  void OnPhysicsStep(float dt) override;
  /// A dynamic or kinematic body exists and game time runs (not paused, not held).
  bool Simulates() const override;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  friend class BuoyancyEffector2D;
  friend class Joint2D;
  friend struct Collision2D;
  class Listener;
  class Filter;
  class Goodbye;

  struct Pair {
    std::uint64_t key = 0;
    Collider2D* a = nullptr;  // lower sequence
    Collider2D* b = nullptr;
    std::vector<Box2dContactPtr> contacts;  // touching Box2D contacts
    Box2dFixturePtr manualA;                // overlap found by the layer itself
    Box2dFixturePtr manualB;
    bool manual = false;
    bool announced = false;  // enter delivered, exit not yet
    bool dead = false;       // ended; removed when no delivery is running
  };

  static std::uint64_t Key(const Collider2D& a, const Collider2D& b);
  // The pair table: sorted by key, so delivery runs in collider creation order.
  std::size_t Slot(std::uint64_t key) const;
  Pair* FindPair(std::uint64_t key);
  const Pair* FindPair(std::uint64_t key) const;
  Pair& AddPair(std::uint64_t key, Collider2D* a, Collider2D* b);
  void CompactPairs();
  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  /// Takes `c` off the list of body-less colliders and destroys its own static body, if any.
  void ReleaseStaticBody(Collider2D& c);
  /// The one static body, at the origin, that holds the shapes of every body-less collider
  /// that has not moved since it was built (its shapes are in world coordinates).
  Box2dBodyPtr SharedStaticBody();
  /// A shared collider whose object moved: onto a static body of its own, which follows it.
  void GiveOwnStaticBody(Collider2D& c);
  void AddJoint(Joint2D& joint);
  void RemoveJoint(Joint2D& joint);
  /// Makes the joints that wait for their bodies.
  void MakeJoints();
  /// Takes down the joints on `body` before it leaves; they wait to be made again.
  void TakeDownJointsOf(Box2dBodyPtr body);
  /// The static body joints hold to when they name no connected body.
  Box2dBodyPtr GroundBody();
  void EndContactsOf(Collider2D& c);
  void RefilterAll();
  void ObserveKinematic(double sampleTime, double previousTime, bool framePoint);
  void FollowPaths(double stepEnd, float dt);
  void SyncFromTransforms(float dt);
  void ApplyBuoyancy(float dt);
  void ApplyMoves(float dt);
  void FinishMoves();
  void FindManualPairs();
  void WriteTransforms();
  void DeliverContacts();
  template <class F>
  void ForReceivers(Collider2D& self, F&& call);
  void Send(Collider2D& self, Collider2D& other, bool trigger, int hook, const Collision2D& col);
  void FillCollision(std::uint64_t key, const Pair& pair, bool forA, Collision2D& out) const;
  void FillContacts(const Pair& pair, bool forA, int& count, ContactPoint2D* points) const;
  void FillExit(Collider2D* self, Collider2D* other, Collision2D& out) const;
  void RecordCast(Vec2 from, Vec2 to, float radius, const RaycastHit2D& hit) const;
  bool Passes(Box2dFixturePtr f, LayerMask mask, bool hitTriggers) const;

  Engine& m_engine;
  Box2dWorldPtr m_world;  // owned
  std::unique_ptr<Listener> m_listener;
  std::unique_ptr<Filter> m_filter;
  std::unique_ptr<Goodbye> m_goodbye;
  std::vector<Rigidbody2D*> m_bodies;
  std::vector<Collider2D*> m_colliders;
  std::vector<Collider2D*> m_staticColliders;  // those without a Rigidbody2D (shared or own body)
  std::vector<BuoyancyEffector2D*> m_effectors;
  std::vector<Joint2D*> m_joints;  // enabled joint components, made or waiting
  Box2dBodyPtr m_ground;
  Box2dBodyPtr m_sharedStatic;  // apart from m_ground: a joint's bodies do not collide with each other
  std::vector<Pair> m_pairs;
  int m_delivering = 0;  // nesting depth of hook delivery
  std::vector<std::uint64_t> m_manualKeys;
  std::array<std::string, kLayerCount> m_layerNames;
  std::array<std::uint32_t, kLayerCount> m_matrix;
  std::uint32_t m_nextSequence = 1;
  // Physics time (the end of the last step) and the game time it stands for, so that moves
  // seen at frame starts can be placed on the physics time line.
  double m_clock = 0.0;
  double m_gameOffset = 0.0;  // game time minus physics time
  double m_lastFramePoint = 0.0;
  bool m_recordCasts = false;
  struct CastRecord {
    Vec2 from, to;
    float radius;
    bool hit;
    Vec2 point, normal;
  };
  mutable std::vector<CastRecord> m_casts;
  mutable std::size_t m_castHead = 0;
};

}  // namespace engine
