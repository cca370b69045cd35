/*
 * Owns the game objects, services and systems and drives them through a frame: physics steps,
 * Start and Update, routines, LateUpdate, destruction, then drawing. SyncComponent is the one
 * place that turns a component on or off, and with it its slots in the per-pass lists that
 * ForEachRunning walks. Destroy only marks and queues; FlushDestroyed runs the last hooks and
 * frees at the end of the frame. Hooks may create, disable or destroy things while a list is being
 * walked, so lists are walked by index or swapped out first, and removals leave holes.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

// `m_life` holds this engine's address until the destructor nulls it, so whoever shares it can
// tell that the engine is gone.
Engine::Engine() : m_scenes(std::make_unique<SceneManager>(*this)), m_life(std::make_shared<Engine*>(this)) {}

Engine::~Engine() {
  m_shuttingDown = true;
  while (!m_roots.empty()) DestroyImmediate(*m_roots.back());
  // By index: a service may ask for another while it lets go.
  for (std::size_t i = 0; i < m_services.size(); ++i)
    if (EngineService* frame = m_services[i].frame) frame->OnEngineEnd();
  // Systems may outlive the engine: they must not call back into it.
  for (EngineSystem* s : m_members) s->m_joined = nullptr;
  m_systems.clear();
  m_members.clear();
  // Services go last, newest first: objects used them up to their OnDestroy. One may still
  // post work or ask for another service while it goes, so each leaves its slot first.
  while (!m_services.empty()) {
    std::shared_ptr<void> last = std::move(m_services.back().object);
    m_services.pop_back();
    last.reset();
  }
  *m_life = nullptr;
}

void* Engine::FindService(std::type_index type) const {
  for (const ServiceSlot& slot : m_services)
    if (slot.type == type) return slot.object.get();
  return nullptr;
}

// Replaces, adds or, given null, removes the service of a type. A replacement keeps the slot and
// with it its place in the teardown order. The old service is returned, not destroyed here, so its
// destructor runs only after the table is consistent again.
std::shared_ptr<void> Engine::PutService(std::type_index type, std::shared_ptr<void> service,
                                         EngineService* frame) {
  for (auto it = m_services.begin(); it != m_services.end(); ++it) {
    if (it->type != type) continue;
    std::shared_ptr<void> old = std::move(it->object);
    if (service) {
      it->object = std::move(service);
      it->frame = frame;
    } else {
      m_services.erase(it);
    }
    return old;
  }
  if (service) m_services.push_back({type, std::move(service), frame});
  return nullptr;
}

// `m_systems` are the systems called each frame; `m_members` are all those whose `m_joined` points
// here. A system joined to another engine leaves that one first, and adding one twice changes
// nothing.
void Engine::AddSystem(EngineSystem* system) {
  assert(system != nullptr);
  if (system->m_joined && system->m_joined != this) system->m_joined->Forget(system);
  if (std::find(m_systems.begin(), m_systems.end(), system) == m_systems.end()) m_systems.push_back(system);
  if (std::find(m_members.begin(), m_members.end(), system) == m_members.end()) m_members.push_back(system);
  system->m_joined = this;
}

// Stops the calls but leaves the system a member, so the destructor can still clear its
// `m_joined`. Forget cuts both ties.
void Engine::RemoveSystem(EngineSystem* system) {
  if (system == nullptr) return;
  m_systems.erase(std::remove(m_systems.begin(), m_systems.end(), system), m_systems.end());
}

void Engine::Forget(EngineSystem* system) {
  RemoveSystem(system);
  std::erase(m_members, system);
  if (system->m_joined == this) system->m_joined = nullptr;
}

void EngineSystem::LeaveEngine() {
  if (m_joined) m_joined->Forget(this);
}

// ---------------------------------------------------------------------------- the frame

void Engine::Frame(double realDelta) {
  if (realDelta < 0.0) realDelta = 0.0;
  Time& t = m_time;
  ++t.frameCount;
  const float scale = t.EffectiveScale();
  // A negative time scale counts as 0: game time can stand still but not run backwards.
  const double scaled = realDelta * std::max(0.0f, scale);
  t.unscaledDeltaTime = static_cast<float>(realDelta);
  t.deltaTime = static_cast<float>(scaled);
  t.unscaledTime += realDelta;
  t.time += scaled;

  // 1. Work from other threads, platform events.
  m_mainThread.Drain();
  for (EngineSystem* s : m_systems) s->OnFrameBegin();

  // 2. Physics steps.
  RunStarts();
  // The cap keeps a long stall from being paid back in physics steps: with a maximum of 0.1 and a
  // step of 0.02, a 2 second stall adds 5 steps, not 100.
  m_accumulator += std::min(scaled, static_cast<double>(t.maximumDeltaTime));
  // The float step (0.02f) is rounded to whole microseconds so that 50 steps make 1 s exactly.
  const double step = std::round(static_cast<double>(t.fixedDeltaTime) * 1e6) / 1e6;
  // With 0.05 s gathered and a step of 0.02, two steps run and 0.01 stays for the next frame. The
  // 1e-9 keeps rounding errors from delaying a step that is due, and a scale of 0 runs none even
  // if time is left over.
  while (scale > 0.0f && step > 0.0 && m_accumulator + 1e-9 >= step) {
    m_accumulator -= step;
    t.physicsLag = m_accumulator;
    t.inFixedStep = true;
    // Hooks called inside a step read the step's length from `deltaTime`; the frame's own value is
    // put back after each step.
    t.deltaTime = static_cast<float>(step);
    for (EngineSystem* s : m_systems) s->OnFixedStepBegin(static_cast<float>(step));
    ForEachRunning(Component::kFixedPass, [](Component& c) { c.FixedUpdate(); });
    for (EngineSystem* s : m_systems) s->OnPhysicsStep(static_cast<float>(step));
    t.fixedTime += step;
    ++t.fixedStepCount;
    t.inFixedStep = false;
    t.deltaTime = static_cast<float>(scaled);
  }
  // The tolerance in the loop can take out a hair more time than was there.
  if (m_accumulator < 0.0) m_accumulator = 0.0;
  t.physicsLag = m_accumulator;

  // 3. Start, then Update.
  RunStarts();
  ForEachRunning(Component::kUpdatePass, [](Component& c) { c.Update(); });

  // 4. Routines, tweens and delayed calls.
  m_routines.Tick(scaled, realDelta, t.frameCount);
  // By index: a tween's callback may ask for a service made now.
  for (std::size_t i = 0; i < m_services.size(); ++i)
    if (EngineService* frame = m_services[i].frame)
      frame->Advance(static_cast<float>(scaled), static_cast<float>(realDelta));

  // 5. LateUpdate.
  ForEachRunning(Component::kLatePass, [](Component& c) { c.LateUpdate(); });

  // 6. Deferred destruction, scene loads.
  FlushDestroyed();
  m_scenes->OnFrameEnd(t.frameCount);
  // Flushes again, so that whatever was marked for destruction during OnFrameEnd is gone before
  // drawing.
  FlushDestroyed();

  // 7. Drawing.
  for (EngineSystem* s : m_systems) s->OnDraw();
}

// The play rate holds as soon as one system simulates, and is 60 when no target is set. Otherwise
// the menu rate applies, capped by the play rate: menu 30 with play 60 gives 30, menu 120 gives
// 60, and menu 0 gives 60.
int Engine::FrameRate() const {
  const int play = m_time.targetFrameRate > 0 ? m_time.targetFrameRate : 60;
  for (const EngineSystem* s : m_systems)
    if (s->Simulates()) return play;
  return m_time.menuFrameRate > 0 ? std::min(m_time.menuFrameRate, play) : play;
}

// Calls `f` on the components listed for one pass. One whose base hook turns out to have run is
// unlisted afterwards, so an unused hook costs a single call.
template <class F>
void Engine::ForEachRunning(int pass, F&& f) {
  PassList& list = m_passes[pass];
  const unsigned char bit = static_cast<unsigned char>(1u << pass);
  // Fixed up front: a component listed during the pass waits for the next one.
  const std::size_t n = list.items.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list.items[i];
    if (c == nullptr || !c->m_hooked || c->m_destroyRequested) continue;
    f(*c);
    // Still in its slot means still alive (an immediate destruction empties the slot first).
    if (list.items[i] == c && (c->m_unusedHooks & bit) != 0) UnlistFromPass(pass, *c);
  }
  // Holes are closed only after the walk, since moving items during it would skip some components.
  CompactPass(pass);
}

// Expects a component that is in no list, which SyncComponent ensures by calling it only on the
// change to hooked. The unused bits outlast a disable, so enabling again does not list those
// passes anew.
void Engine::ListInPasses(Component& c) {
  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    if ((c.m_unusedHooks & (1u << pass)) != 0) continue;
    PassList& list = m_passes[pass];
    c.m_passIndex[pass] = static_cast<int>(list.items.size());
    list.items.push_back(&c);
  }
}

// Leaves a null in the slot so that a walk in progress keeps its positions. The index of -1 makes
// a second call harmless.
void Engine::UnlistFromPass(int pass, Component& c) {
  int& index = c.m_passIndex[pass];
  if (index < 0) return;
  PassList& list = m_passes[pass];
  list.items[static_cast<std::size_t>(index)] = nullptr;
  ++list.holes;
  index = -1;
}

void Engine::UnlistFromPasses(Component& c) {
  for (int pass = 0; pass < Component::kPassCount; ++pass) UnlistFromPass(pass, c);
}

// Keeps the order and rewrites each index: A, null, B becomes A at 0 and B at 1.
void Engine::CompactPass(int pass) {
  PassList& list = m_passes[pass];
  if (list.holes == 0) return;
  std::size_t out = 0;
  for (Component* c : list.items) {
    if (c == nullptr) continue;
    c->m_passIndex[pass] = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = 0;
}

std::size_t Engine::RunningComponentCount() const { return m_runningCount; }

// The queue is swapped out because Start may enable further components; those land in the fresh
// queue and are started by the next round of the loop.
void Engine::RunStarts() {
  while (!m_startQueue.empty()) {
    std::vector<Component*> batch;
    batch.swap(m_startQueue);
    for (Component* c : batch) {
      c->m_pendingStart = false;
      // A component disabled while it waited is passed over. With both flags false, SyncComponent
      // queues it again when it is next enabled.
      if (c->m_hooked && !c->m_started && !c->m_destroyRequested) {
        c->m_started = true;
        c->Start();
      }
    }
  }
}

// ------------------------------------------------------------------------ the lifecycle

void Engine::SyncComponent(Component& c) {
  GameObject& go = c.gameObject();
  if (go.m_activeInHierarchy && !c.m_awoken && !c.m_destroyRequested) {
    // Set before the call, because Awake may call SetEnabled, which comes back here and must not
    // wake it twice.
    c.m_awoken = true;
    c.Awake();
  }
  // Worked out after Awake, which may have changed any of these flags.
  const bool want = go.m_activeInHierarchy && c.m_enabled && c.m_awoken && !c.m_destroyRequested;
  if (want && !c.m_hooked) {
    // All bookkeeping comes before OnEnable, so that the hook can start routines or even disable
    // its own component.
    c.m_hooked = true;
    ++m_runningCount;
    ListInPasses(c);
    if (!c.m_started && !c.m_pendingStart) {
      c.m_pendingStart = true;
      m_startQueue.push_back(&c);
    }
    c.OnEnable();
  } else if (!want && c.m_hooked) {
    // Cleared before OnDisable, so a routine started from that hook is refused and cannot outlive
    // the StopAll below.
    c.m_hooked = false;
    --m_runningCount;
    UnlistFromPasses(c);
    m_routines.StopAll(&c);
    c.OnDisable();
  }
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  GameObject& go = CreateObjectDeferred(std::move(name), parent);
  go.m_constructing = false;
  go.RefreshActive();
  return go;
}

// Stores and links the object but leaves it under construction, without activating it. The caller
// adds what it needs and then calls FinishConstruction on the root of the new tree.
GameObject& Engine::CreateObjectDeferred(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& go = *owned;
  go.m_constructing = true;
  // Its own position in `m_objects`, which lets Release find it without a search.
  go.m_storageIndex = static_cast<int>(m_objects.size());
  m_objects.push_back(std::move(owned));
  if (parent != nullptr) {
    go.m_scene = parent->gameObject().scene();
    go.m_transform->m_parent = parent;
    parent->m_children.push_back(go.m_transform.get());
    // A child added to a dying parent is dying too; DestroyImmediate collects the tree a second
    // time to free it.
    if (parent->gameObject().m_destroyRequested) go.m_destroyRequested = true;
  } else {
    go.m_scene = m_scenes->activeHandle();
    m_roots.push_back(&go);
  }
  return go;
}

// Clears the flag on the whole tree before activating it, so no hook meets an object that is still
// under construction.
void Engine::FinishConstruction(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->m_constructing = false;
    for (Transform* child : g->m_transform->children()) stack.push_back(&child->gameObject());
  }
  root.RefreshActive();
}

void Engine::OnRootsChanged(GameObject& object, bool isRoot) {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  if (isRoot && it == m_roots.end()) m_roots.push_back(&object);
  if (!isRoot && it != m_roots.end()) m_roots.erase(it);
}

int Engine::RootIndexOf(const GameObject& object) const {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  return it == m_roots.end() ? -1 : static_cast<int>(it - m_roots.begin());
}

// The index is the final position, clamped after the removal: with roots A, B, C, moving A to 1
// gives B, A, C, and moving it to 9 gives B, C, A. An object that is not a root is left alone.
void Engine::SetRootIndex(GameObject& object, int index) {
  auto it = std::find(m_roots.begin(), m_roots.end(), &object);
  if (it == m_roots.end()) return;
  m_roots.erase(it);
  index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
  m_roots.insert(m_roots.begin() + index, &object);
}

SceneHandle Engine::ActiveSceneHandle() const { return m_scenes->activeHandle(); }

// Moves the root of the object's tree to the persistent scene, whichever member of the tree is
// passed.
void Engine::DontDestroyOnLoad(GameObject& object) {
  object.transform().root().gameObject().m_scene = kPersistentScene;
}

// ----------------------------------------------------------------------- destruction

void Engine::Destroy(Object* target) {
  if (target == nullptr || target->m_destroyRequested) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->m_destroyRequested = true;
      for (auto& c : g->m_components) c->m_destroyRequested = true;
      for (Transform* child : g->m_transform->children()) stack.push_back(&child->gameObject());
    }
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(c) != nullptr) {
      Log::Error("a transform cannot be destroyed; destroy its game object");
      return;
    }
    c->m_destroyRequested = true;
  } else {
    return;
  }
  // Held by its life block: a queued child may be freed with its parent first.
  m_destroyLives.push_back(target->Life());
}

// OnDisable and OnDestroy may ask for more destruction, so it goes round until a batch leaves the
// queue empty.
void Engine::FlushDestroyed() {
  while (!m_destroyLives.empty()) {
    std::vector<std::shared_ptr<ObjectLife>> batch;
    batch.swap(m_destroyLives);
    for (const auto& life : batch) {
      Object* target = life->target;
      if (target == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        DestroyImmediate(*go);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        GameObject& owner = c->gameObject();
        // The destroy mark makes SyncComponent want it off, so OnDisable runs here if the
        // component was on.
        SyncComponent(*c);
        if (c->m_awoken) c->OnDestroy();
        m_routines.StopAll(c);
        DropFromStartQueue(*c);
        c->ExpireRefs();
        auto& list = owner.m_components;
        // Searched only after the hooks, which may have added components and moved the list's
        // storage.
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
      }
    }
  }
}

void Engine::DropFromStartQueue(Component& c) {
  if (!c.m_pendingStart) return;
  m_startQueue.erase(std::remove(m_startQueue.begin(), m_startQueue.end(), &c), m_startQueue.end());
  c.m_pendingStart = false;
}

// Only collects, parents before children: A with children B and D, where B has child C, gives A,
// B, C, D.
void Engine::DestroyTree(GameObject& object, std::vector<GameObject*>& order) {
  order.push_back(&object);
  for (Transform* child : object.m_transform->children()) DestroyTree(child->gameObject(), order);
}

void Engine::DestroyImmediate(GameObject& object) {
  std::vector<GameObject*> order;
  DestroyTree(object, order);
  // The whole tree is marked before the first hook runs, so SyncComponent cannot wake or enable
  // any part of it.
  for (GameObject* g : order) {
    g->m_destroyRequested = true;
    for (auto& c : g->m_components) c->m_destroyRequested = true;
  }
  // Every OnDisable first, then every OnDestroy, parents before children.
  for (GameObject* g : order) {
    g->m_activeInHierarchy = false;
    for (std::size_t i = 0; i < g->m_components.size(); ++i) SyncComponent(*g->m_components[i]);
  }
  for (GameObject* g : order)
    for (std::size_t i = 0; i < g->m_components.size(); ++i) {
      Component& c = *g->m_components[i];
      if (c.m_awoken) c.OnDestroy();
    }
  // Hooks may have added children to the dying tree: collect again before freeing.
  order.clear();
  DestroyTree(object, order);
  object.m_transform->Detach();
  OnRootsChanged(object, false);
  for (GameObject* g : order) {
    for (auto& c : g->m_components) {
      m_routines.StopAll(c.get());
      DropFromStartQueue(*c);
      UnlistFromPasses(*c);
      c->ExpireRefs();
    }
    g->m_transform->ExpireRefs();
    g->ExpireRefs();
  }
  // Backwards, so children go before their parents. The loop above has by then cut every routine,
  // queue entry, pass slot and reference in the tree.
  for (auto it = order.rbegin(); it != order.rend(); ++it) Release(**it);
}

void Engine::Release(GameObject& object) {
  OnRootsChanged(object, false);
  const auto index = static_cast<std::size_t>(object.m_storageIndex);
  assert(index < m_objects.size() && m_objects[index].get() == &object);
  // Fills the gap with the last object to avoid shifting the rest: releasing index 1 of 5 moves
  // the object at 4 to 1. The order of `m_objects` is therefore not the order of creation.
  if (index + 1 != m_objects.size()) {
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_storageIndex = static_cast<int>(index);
  }
  // Children are released first, so this object's transform has no children left.
  object.m_transform->m_children.clear();
  object.m_transform->m_parent = nullptr;
  m_objects.pop_back();
}

// --------------------------------------------------------------------------- finding

GameObject* Engine::Find(std::string_view name) const {
  std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (!g->activeInHierarchy() || g->IsDestroyRequested()) continue;
    if (g->name() == name) return g;
    const auto& ch = g->transform().children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return nullptr;
}

// Goes by storage order, which Release changes, so with several matches do not rely on which one
// is returned.
GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& obj : m_objects)
    if (obj->activeInHierarchy() && !obj->IsDestroyRequested() && obj->CompareTag(tag)) return obj.get();
  return nullptr;
}

// Rare notices go to every running component, object by object (the passes hold only the
// components with per-frame hooks). By index: a hook may create objects or components.
template <class F>
void Engine::ForEachHooked(F&& f) {
  const std::size_t n = m_objects.size();
  // Objects created by a hook lie beyond `n` and miss the notice; the second bound covers hooks
  // that shrink the list.
  for (std::size_t i = 0; i < n && i < m_objects.size(); ++i) {
    GameObject& go = *m_objects[i];
    for (std::size_t k = 0; k < go.m_components.size(); ++k) {
      Component& c = *go.m_components[k];
      if (c.m_hooked && !c.m_destroyRequested) f(c);
    }
  }
}

void Engine::SendApplicationFocus(bool hasFocus) {
  ForEachHooked([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Engine::SendApplicationPause(bool paused) {
  ForEachHooked([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
  ForEachHooked([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
