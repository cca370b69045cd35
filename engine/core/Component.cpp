/*
 * Ties a component to its engine: a change of the enabled switch goes to SyncComponent, routine
 * calls go to the engine's routines with the component as owner, and the base per-frame hooks mark
 * themselves unused.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

Component::~Component() = default;

// An override must not call its base version: that sets the bit, and the engine then drops the
// component from the pass.
void Component::FixedUpdate() { m_unusedHooks |= 1u << kFixedPass; }
void Component::Update() { m_unusedHooks |= 1u << kUpdatePass; }
void Component::LateUpdate() { m_unusedHooks |= 1u << kLatePass; }

Transform& Component::transform() const { return m_gameObject->transform(); }

void Component::SetEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  if (m_gameObject) m_gameObject->engine().SyncComponent(*this);
}

RoutineId Component::StartRoutine(Routine routine) {
  // `m_hooked` is still false during Awake, so OnEnable is the earliest hook that can start a
  // routine.
  if (!m_hooked || m_destroyRequested) {
    Log::Warning("routine not started: its component is inactive");
    return 0;
  }
  Engine& e = m_gameObject->engine();
  return e.routines().Start(this, std::move(routine), e.time().frameCount);
}

void Component::StopRoutine(RoutineId id) { m_gameObject->engine().routines().Stop(id); }

void Component::StopAllRoutines() { m_gameObject->engine().routines().StopAll(this); }

}  // namespace engine
