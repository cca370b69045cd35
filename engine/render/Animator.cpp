/*
 * Runs a data-driven state machine that picks which clip a figure plays. Awake fills the live
 * parameter values from their defaults, Start enters the first state, and each Update runs
 * Evaluate, which tests transitions with Holds, resets used triggers with Consume and switches
 * state through Play. The values sit in a list parallel to the parameters, so an index from Find
 * serves both, and reordering parameters after Awake would mix up their values. States and
 * parameters are looked up by name on each use, and the first of any duplicates wins.
 */
#include "engine/render/Animator.h"

#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/FigureRenderer.h"

namespace engine {

void AnimatorParameter::Fields(FieldVisitor& f) {
  f("name", name);
  f("type", type);
  f("defaultBool", defaultBool);
  f("defaultInt", defaultInt);
}
void AnimatorCondition::Fields(FieldVisitor& f) {
  f("parameter", parameter);
  f("mode", mode);
  f("threshold", threshold);
}
void AnimatorState::Fields(FieldVisitor& f) {
  f("name", name);
  f("clip", clip);
  f("loop", loop);
  f("speed", speed);
}
void AnimatorTransition::Fields(FieldVisitor& f) {
  f("from", from);
  f("to", to);
  f("conditions", conditions);
  f("exitTime", exitTime);
  f("canTransitionToSelf", canTransitionToSelf);
}

void Animator::Fields(FieldVisitor& f) {
  f("parameters", parameters);
  f("states", states);
  f("transitions", transitions);
  f("defaultState", defaultState);
}

// Overwrites values set earlier with the defaults, but keeps a figure already given through
// SetFigure.
void Animator::Awake() {
  m_values.resize(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    m_values[i].b = parameters[i].defaultBool;
    m_values[i].i = parameters[i].defaultInt;
  }
  if (!m_figure) m_figure = GetComponent<FigureRenderer>();
}

// Does nothing if a state was already entered, so an earlier Play from game code is not undone.
void Animator::Start() {
  if (m_current.empty() && !states.empty()) Play(defaultState.empty() ? states.front().name : defaultState);
}

void Animator::Update() { Evaluate(); }

namespace {
/// What the animators of one engine already reported (each problem is logged once).
struct AnimatorWarnings {
  std::unordered_set<std::string> said;
};
}  // namespace

// The full message is the key, so the same missing name is logged again for an object with another
// name, but not every frame for the same one.
void Animator::Warn(std::string_view what, std::string_view name) const {
  auto& warned = gameObject().engine().Service<AnimatorWarnings>().said;
  const std::string msg = "Animator on \"" + gameObject().name() + "\": no " + std::string(what) + " \"" +
                          std::string(name) + "\"";
  if (warned.insert(msg).second) Log::Warning(msg);
}

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Writes the bool slot without looking at the parameter's type, which is what lets SetTrigger
// share it. Values added by the resize start as false and 0, not as the parameter's defaults.
void Animator::SetBool(std::string_view name, bool value) {
  const int i = Find(name);
  if (i < 0) return Warn("parameter", name);
  if (m_values.size() < parameters.size()) m_values.resize(parameters.size());
  m_values[static_cast<std::size_t>(i)].b = value;
}

// An unknown name reads as false without a warning, unlike in SetBool.
bool Animator::GetBool(std::string_view name) const {
  const int i = Find(name);
  return i >= 0 && static_cast<std::size_t>(i) < m_values.size() && m_values[static_cast<std::size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = Find(name);
  if (i < 0) return Warn("parameter", name);
  if (m_values.size() < parameters.size()) m_values.resize(parameters.size());
  m_values[static_cast<std::size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = Find(name);
  return (i >= 0 && static_cast<std::size_t>(i) < m_values.size()) ? m_values[static_cast<std::size_t>(i)].i
                                                                   : 0;
}

void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

// The state changes even without a figure, so the machine can run with nothing to draw. A figure
// set later gets no clip until the next Play.
bool Animator::Play(std::string_view state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    Warn("state", state);
    return false;
  }
  m_current = s->name;
  if (m_figure) {
    if (TrackEntry* e = m_figure->SetAnimation(0, s->clip, s->loop)) e->timeScale = s->speed;
  }
  return true;
}

// The exit time is checked first: at 0.75 on a clip of 2 seconds, the transition is refused until
// the track time reaches 1.5. The wait is skipped without a figure, a current track or a positive
// duration. Conditions are joined by "and", so an empty list holds at once, while an unknown
// parameter makes the transition fail.
bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.exitTime > 0 && m_figure) {
    const TrackEntry* e = m_figure->current(0);
    if (e && e->duration() > 0 && e->time < t.exitTime * e->duration()) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    const int i = Find(c.parameter);
    if (i < 0 || static_cast<std::size_t>(i) >= m_values.size()) return false;
    const Value& v = m_values[static_cast<std::size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !v.b;
        break;
      case AnimatorConditionMode::Equals:
        ok = v.i == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = v.i != c.threshold;
        break;
      case AnimatorConditionMode::Greater:
        ok = v.i > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v.i < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Called only after Holds succeeded, which guarantees that each condition's index lies inside
// m_values. Bools and ints keep their values.
void Animator::Consume(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const int i = Find(c.parameter);
    if (i >= 0 && parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      m_values[static_cast<std::size_t>(i)].b = false;
  }
}

void Animator::Evaluate() {
  if (m_values.size() < parameters.size()) m_values.resize(parameters.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      const bool any = t.from == "Any";
      // Pass 0 keeps only the "Any" transitions and pass 1 only the others, so "Any" wins wherever
      // it stands in the list.
      if ((pass == 0) != any) continue;
      if (!any && t.from != m_current) continue;
      // Without this, a bool that stays true would re-enter the same state and start its clip
      // again every frame.
      if (any && t.to == m_current && !t.canTransitionToSelf) continue;
      if (!Holds(t)) continue;
      // Triggers are reset before the new state is entered, so one trigger cannot drive a second
      // transition on the next frame.
      Consume(t);
      Play(t.to);
      return;  // one transition per frame
    }
  }
}

}  // namespace engine
