#pragma once
/// The engine: owns every game object, runs the frame and hands out the services of the
/// core (time, scenes, routines, the main-thread queue) and the services of the modules above
/// it (`Service<T>()`: the tweens, clocks, device, caches).
///
/// One frame (`Frame`) runs, in this order:
///  1. main-thread queue, then `EngineSystem::OnFrameBegin` (platform events, input);
///  2. physics: scaled time is accumulated and spent in fixed steps of `fixedDeltaTime`;
///     each step runs `OnFixedStepBegin` of the systems (held buttons), every `FixedUpdate`,
///     then `OnPhysicsStep` of the systems (step the world, deliver contacts). No step runs
///     while the time scale is 0;
///  3. `Start` of newly enabled components, then every `Update`;
///  4. routines resume; the frame services advance (tweens and delayed calls);
///  5. every `LateUpdate`;
///  6. deferred destruction; a pending scene load completes and is announced;
///  7. `EngineSystem::OnDraw` (world, interface, present).
///
/// Everything a game object reaches lives in its engine, so several engines can run side by
/// side in one process without seeing each other. A component reaches the rest of its engine
/// through its object, `gameObject().engine()`, and from there:
///  - a system joined to the frame with `GetSystem<T>()` (physics, drawing, interface,
///    sound; null when the engine has none):
///      if (auto* world = gameObject().engine().GetSystem<PhysicsWorld>()) world->Raycast(...);
///  - a service or a module's per-engine state with `Service<T>()`, made on first use; tests
///    install doubles with `SetService<T>()` on the engine they make:
///      engine.SetService<Clock>(std::make_shared<ManualClock>(when));
///      engine.Service<Clock>().Now();
/// There is no current engine: code without an object (the application, a test) is handed
/// the engine it works on.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Random.h"

namespace engine {

/// A per-engine service that joins the frame (the tweens): made by `Engine::Service<T>()` on
/// first use like any service, advanced every frame right after the routines and told when
/// the engine ends (its objects are gone by then). Core cannot name the modules above it, so
/// their frame work comes to it this way.
class EngineService {
 public:
  virtual ~EngineService() = default;
  /// Step 4 of the frame: seconds of game time (scaled) and of real time.
  virtual void Advance(float scaledDelta, float realDelta) = 0;
  /// The engine is ending and every object is destroyed.
  virtual void OnEngineEnd() {}
};

/// A subsystem that joins the frame at fixed points (input, physics, drawing). Once added it
/// is a system of that engine (`GetSystem<T>()` finds it) until it is destroyed or added to
/// another engine; an engine destroyed first lets go of its systems, so the two may end in
/// either order.
class EngineSystem {
 public:
  virtual ~EngineSystem() { LeaveEngine(); }
  virtual void OnFrameBegin() {}
  virtual void OnFixedStepBegin(float /*dt*/) {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnDraw() {}
  /// True while this system moves things by itself every step (physics with a moving body
  /// and game time running): the window's loop then runs at the play rate.
  virtual bool Simulates() const { return false; }

 protected:
  /// Leaves the engine this system joined (its frame and its systems), if that engine still
  /// exists. Safe to repeat.
  void LeaveEngine();

 private:
  friend class Engine;
  Engine* m_joined = nullptr;
};

/// The object as a frame service when it is one (its type derives from `EngineService`).
template <class T>
EngineService* FrameServiceOf(T* object) {
  if constexpr (std::is_base_of_v<EngineService, T>)
    return object;
  else
    return nullptr;
}

/// A weak reference to an engine: reads null once that engine is gone. For the few
/// holders that may outlive the engine they point at (the game's singletons).
class EngineRef {
 public:
  EngineRef() = default;
  Engine* Get() const { return m_life ? *m_life : nullptr; }

 private:
  friend class Engine;
  explicit EngineRef(std::shared_ptr<Engine*> life) : m_life(std::move(life)) {}
  std::shared_ptr<Engine*> m_life;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// A reference that reads null after this engine is destroyed.
  EngineRef Weak() const { return EngineRef(m_life); }

  Time& time() { return m_time; }
  SceneManager& scenes() { return *m_scenes; }
  RoutineScheduler& routines() { return m_routines; }
  MainThreadQueue& mainThread() { return m_mainThread; }
  /// The one seeded random source of the game.
  Random& random() { return m_random; }
  /// Component types by name for this engine's templates and levels; whoever makes the
  /// engine adds the types it uses (`RegisterPhysicsTypes(engine.types())`, ...).
  TypeRegistry& types() { return m_types; }
  const TypeRegistry& types() const { return m_types; }

  /// The system of type T of this engine (the latest added when several are), or null.
  /// Systems are added when they are made and leave when they are destroyed.
  template <class T>
  T* GetSystem() const;

  /// This engine's own object of type T: a service behind an interface (`Clock`, `Device`,
  /// `AdNetwork`, `AnalyticsService`, `RemoteConfigService`, `LocalNotificationService`, the
  /// `Localization` table, ...) or the per-engine state of a module (the enabled cameras,
  /// canvases and buttons, document caches). Made on first use by `T::MakeDefault(Engine&)`
  /// or `T::MakeDefault()` when T declares one, else by `T(Engine&)` or `T()`. One slot per
  /// type asked for (`Service<Clock>` is not `Service<ManualClock>`). Main thread only. The
  /// reference stays good until the slot is set again or the engine ends; services are
  /// destroyed after every object, newest first.
  template <class T>
  T& Service();
  /// Installs `service` in T's slot (null: the default is made again on next use) and returns
  /// what was there (null when nothing was made yet).
  template <class T>
  std::shared_ptr<T> SetService(std::shared_ptr<T> service);

  /// Runs one frame of `realDelta` seconds (see the order above).
  void Frame(double realDelta);
  /// Frames per second a loop with a window should run at now: `Time::targetFrameRate`
  /// while a system simulates (a level in play), else `Time::menuFrameRate`. Physics keeps
  /// its fixed step at either rate.
  int FrameRate() const;

  /// Systems join the frame in the order they are added; the caller owns them. A system
  /// that is destroyed leaves by itself.
  void AddSystem(EngineSystem* system);
  /// Takes a system out of the frame: its hooks stop (the caller may drive it by hand) but it
  /// stays this engine's system for `GetSystem` until it is destroyed.
  void RemoveSystem(EngineSystem* system);

  /// Makes an active object under `parent` (null: a root of the active scene).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Makes an object whose hooks wait until `FinishConstruction` (templates build whole
  /// trees this way, so `Awake` sees every sibling and field).
  GameObject& CreateObjectDeferred(std::string name, Transform* parent);
  void FinishConstruction(GameObject& root);

  /// Asks for destruction at the end of the frame: a game object with its children and
  /// components, or one component. From now on the target's hooks do not run, except
  /// `OnDisable` and `OnDestroy` at the end of the frame. Safe to call twice or on null.
  void Destroy(Object* target);
  /// Destroys at once (scene unload, engine end). Not for use inside hooks of the target.
  void DestroyImmediate(GameObject& object);

  /// Moves a root object (or the root of `object`) into the persistent root, which no scene
  /// load replaces.
  void DontDestroyOnLoad(GameObject& object);

  /// Root objects of every scene, in sibling order.
  const std::vector<GameObject*>& roots() const { return m_roots; }
  std::size_t ObjectCount() const { return m_objects.size(); }

  /// First component of type T on an object active in hierarchy (or any, when asked).
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  /// First active object with this name / tag, or null.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;

  // Application notices, passed to every active and enabled component.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  /// Count of running components (enabled and active).
  std::size_t RunningComponentCount() const;
  /// Running components the `FixedUpdate`, `Update` and `LateUpdate` passes visit. A component
  /// leaves a pass after the first call of that hook's empty base version, so one that
  /// overrides only `Update` costs nothing in the other two passes from its second frame.
  std::size_t FixedPassSize() const { return m_passes[0].items.size() - m_passes[0].holes; }
  std::size_t UpdatePassSize() const { return m_passes[1].items.size() - m_passes[1].holes; }
  std::size_t LatePassSize() const { return m_passes[2].items.size() - m_passes[2].holes; }

  // Lifecycle plumbing used by GameObject and Component.
  void SyncComponent(Component& c);
  void OnRootsChanged(GameObject& object, bool isRoot);
  int RootIndexOf(const GameObject& object) const;
  void SetRootIndex(GameObject& object, int index);
  SceneHandle ActiveSceneHandle() const;

 private:
  friend class SceneManager;
  void RunStarts();
  template <class F>
  void ForEachRunning(int pass, F&& f);
  template <class F>
  void ForEachHooked(F&& f);
  void ListInPasses(Component& c);
  void UnlistFromPasses(Component& c);
  void UnlistFromPass(int pass, Component& c);
  void CompactPass(int pass);
  void FlushDestroyed();
  void DestroyTree(GameObject& object, std::vector<GameObject*>& order);
  void Release(GameObject& object);
  void DropFromStartQueue(Component& c);

  friend class EngineSystem;
  void Forget(EngineSystem* system);
  void* FindService(std::type_index type) const;
  /// `frame`: the same object when it is an `EngineService` (it then advances every frame).
  std::shared_ptr<void> PutService(std::type_index type, std::shared_ptr<void> service, EngineService* frame);

  Time m_time;
  TypeRegistry m_types;
  std::unique_ptr<SceneManager> m_scenes;
  RoutineScheduler m_routines;
  MainThreadQueue m_mainThread;
  Random m_random;
  std::vector<EngineSystem*> m_systems;  // in the frame, in order
  std::vector<EngineSystem*> m_members;  // every system of this engine, in the order added

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
  // Per pass (fixed, update, late): the running components whose hook is not known to be
  // empty, in enable order; holes are null.
  struct PassList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  PassList m_passes[3];
  std::size_t m_runningCount = 0;  // enabled and active
  std::vector<Component*> m_startQueue;
  std::vector<std::shared_ptr<ObjectLife>> m_destroyLives;
  double m_accumulator = 0.0;
  bool m_shuttingDown = false;
  // One slot per type, in the order made; cleared after every object is gone.
  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> object;
    EngineService* frame;  // the object when it joins the frame, else null
  };
  std::vector<ServiceSlot> m_services;
  std::shared_ptr<Engine*> m_life;
};

template <class T>
T* Engine::GetSystem() const {
  for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
    if (T* s = dynamic_cast<T*>(*it)) return s;
  return nullptr;
}

template <class T>
T& Engine::Service() {
  if (void* found = FindService(typeid(T))) return *static_cast<T*>(found);
  std::shared_ptr<T> made;
  if constexpr (requires(Engine & e) {
                  { T::MakeDefault(e) } -> std::convertible_to<std::shared_ptr<T>>;
                })
    made = T::MakeDefault(*this);
  else if constexpr (requires {
                       { T::MakeDefault() } -> std::convertible_to<std::shared_ptr<T>>;
                     })
    made = T::MakeDefault();
  else if constexpr (std::is_constructible_v<T, Engine&>)
    made = std::make_shared<T>(*this);
  else
    made = std::make_shared<T>();
  T& ref = *made;
  PutService(typeid(T), std::shared_ptr<void>(std::move(made)), FrameServiceOf(&ref));
  return ref;
}

template <class T>
std::shared_ptr<T> Engine::SetService(std::shared_ptr<T> service) {
  EngineService* frame = FrameServiceOf(service.get());
  return std::static_pointer_cast<T>(PutService(typeid(T), std::shared_ptr<void>(std::move(service)), frame));
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (GameObject* root : m_roots)
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (GameObject* root : m_roots) root->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
