#pragma once
/// The engine: owns every game object, runs the frame and hands out the services of the
/// core (time, scenes, routines, the main-thread queue) and those the modules above it hang
/// on it (`Service<T>()`: the tweens).
///
/// One frame (`Frame`) runs, in this order:
///  1. main-thread queue, then `EngineSystem::OnFrameBegin` (platform events, input);
///  2. physics: scaled time is accumulated and spent in fixed steps of `fixedDeltaTime`;
///     each step runs `OnFixedStepBegin` of the systems (held buttons), every `FixedUpdate`,
///     then `OnPhysicsStep` of the systems (step the world, deliver contacts). No step runs
///     while the time scale is 0;
///  3. `Start` of newly enabled components, then every `Update`;
///  4. routines resume; the services advance (tweens and delayed calls);
///  5. every `LateUpdate`;
///  6. deferred destruction; a pending scene load completes and is announced;
///  7. `EngineSystem::OnDraw` (world, interface, present).
/// Only one engine is current at a time (the last one made); `Engine::Current()` finds it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
#include "engine/platform/Random.h"

namespace engine {

/// A subsystem that joins the frame at fixed points (input, physics, drawing). It leaves the
/// engine when destroyed; an engine destroyed first lets go of its systems, so the two may
/// end in either order.
class EngineSystem {
 public:
  virtual ~EngineSystem() { LeaveEngine(); }
  virtual void OnFrameBegin() {}
  virtual void OnFixedStepBegin(float /*dt*/) {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnDraw() {}

 protected:
  /// Leaves the engine this system joined, if that engine still exists. Safe to repeat.
  void LeaveEngine();

 private:
  friend class Engine;
  Engine* m_joined = nullptr;
};

/// A per-engine service of a module above the core (the tweens): made by
/// `Engine::Service<T>()` on first use, advanced every frame right after the routines, told
/// when the engine ends (its objects are gone by then). Core cannot name these modules, so
/// they come to it.
class EngineService {
 public:
  virtual ~EngineService() = default;
  /// Step 4 of the frame: seconds of game time (scaled) and of real time.
  virtual void Advance(float scaledDelta, float realDelta) = 0;
  /// The engine is ending and every object is destroyed.
  virtual void OnEngineEnd() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine made last and still alive, or null.
  static Engine* Current();

  Time& time() { return m_time; }
  SceneManager& scenes() { return *m_scenes; }
  /// The engine's service of type T (an `EngineService` with a default constructor),
  /// made on first use. Services advance in the order they were first asked for.
  template <class T>
  T& Service();
  RoutineScheduler& routines() { return m_routines; }
  MainThreadQueue& mainThread() { return m_mainThread; }
  /// The one seeded random source of the game.
  Random& random() { return m_random; }

  /// Runs one frame of `realDelta` seconds (see the order above).
  void Frame(double realDelta);

  /// Systems join the frame in the order they are added; the caller owns them. A system
  /// that is destroyed leaves by itself.
  void AddSystem(EngineSystem* system);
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

  /// Count of components whose `Update` runs (enabled and active).
  std::size_t RunningComponentCount() const;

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
  void ForEachRunning(F&& f);
  void CompactRunning();
  void FlushDestroyed();
  void DestroyTree(GameObject& object, std::vector<GameObject*>& order);
  void Release(GameObject& object);
  void DropFromStartQueue(Component& c);
  EngineService* FindService(std::type_index type) const;
  EngineService& AddService(std::type_index type, std::unique_ptr<EngineService> service);

  Time m_time;
  std::unique_ptr<SceneManager> m_scenes;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> m_services;
  RoutineScheduler m_routines;
  MainThreadQueue m_mainThread;
  Random m_random;
  std::vector<EngineSystem*> m_systems;

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
  std::vector<Component*> m_running;  // enabled and active, in enable order; holes are null
  std::size_t m_runningHoles = 0;
  std::vector<Component*> m_startQueue;
  std::vector<std::shared_ptr<ObjectLife>> m_destroyLives;
  double m_accumulator = 0.0;
  bool m_shuttingDown = false;
  Engine* m_previous = nullptr;
};

template <class T>
T& Engine::Service() {
  static_assert(std::is_base_of_v<EngineService, T>, "a service derives from EngineService");
  if (EngineService* s = FindService(typeid(T))) return static_cast<T&>(*s);
  return static_cast<T&>(AddService(typeid(T), std::make_unique<T>()));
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
