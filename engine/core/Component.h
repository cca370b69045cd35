#pragma once
/// A behaviour attached to a `GameObject`. The engine calls its hooks in the order of a
/// frame (see Engine.h):
/// - `Awake` once, when its object first becomes active in the hierarchy (even if the
///   component itself is disabled);
/// - `OnEnable` / `OnDisable` whenever "enabled and active in hierarchy" turns on / off;
/// - `Start` once, before its first `FixedUpdate` or `Update`;
/// - `Update`, `FixedUpdate` (every 0.02 s physics step), `LateUpdate` while enabled;
/// - `OnDestroy` once, at the end of the frame in which it was destroyed (only if it woke).
/// After destruction is requested no hook but `OnDisable`/`OnDestroy` runs again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class FieldVisitor;
class Collider2D;
struct Collision2D;

/// A value that reads but cannot work (a speed of 0, a negative time), as `CheckFields`
/// reports it.
struct FieldProblem {
  std::string field;    ///< the field as data names it ("time")
  std::string message;  ///< "must be more than 0 seconds, got 0"
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;

  /// The component's own switch; hooks run only while it is set and the object is active.
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool value);
  /// Enabled, active in hierarchy, woken and not being destroyed.
  bool isActiveAndEnabled() const { return m_hooked; }

  /// Declares the serialised fields: the one list that loads templates, scenes and levels.
  virtual void Fields(FieldVisitor&) {}
  /// Reports values that read but cannot work (a duration of 0 where a loop needs one, a
  /// speed of 0 that a time is divided by, a NaN). The template reader calls it once the
  /// fields and references of a document are read, before any hook runs; each problem
  /// refuses the whole document with an error naming the object and "Type.field", so such
  /// data never plays (levels name the Tiled object).
  virtual void CheckFields(std::vector<FieldProblem>& /*problems*/) const {}
  /// The registered type name ("" for types made only in code).
  std::string_view TypeName() const { return m_typeName; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions of the three per-frame hooks mark themselves unused: the engine then
  // stops visiting the component in that pass, so a component pays only for what it overrides.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Contact hooks, delivered after each physics step (never inside the physics callbacks).
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // Application notices: focus gained/lost, sent to background/foreground, about to quit.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Does nothing (and drops the routine) when the component is not active and enabled.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class TypeRegistry;

  GameObject* m_gameObject = nullptr;
  std::string_view m_typeName;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_hooked = false;        // OnEnable ran and OnDisable has not
  bool m_pendingStart = false;  // queued for Start
  // The engine's per-frame passes over running components.
  enum Pass : int { kFixedPass, kUpdatePass, kLatePass, kPassCount };
  unsigned char m_unusedHooks = 0;             // bit 1 << pass: that pass's hook is the empty base one
  int m_passIndex[kPassCount] = {-1, -1, -1};  // slot in each pass's list; -1 when not listed
};

}  // namespace engine

// The GetComponent* templates are defined at the end of GameObject.h; include that header.
