#pragma once
/// A state machine over the clips of the figure on the same object. Parameters (bool, int,
/// trigger) are set by game code; each frame the first transition whose conditions all
/// hold (transitions from "Any" first, then from the current state, in data order) enters
/// its target state, which plays its clip on track 0. A trigger stays set until a
/// transition uses it (or `ResetTrigger`).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class FigureRenderer;

enum class AnimatorParameterType { Bool, Int, Trigger };
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::array<std::pair<AnimatorParameterType, std::string_view>, 3> names{
      {{AnimatorParameterType::Bool, "Bool"},
       {AnimatorParameterType::Int, "Int"},
       {AnimatorParameterType::Trigger, "Trigger"}}};
};
template <>
struct EnumNames<AnimatorConditionMode> {
  static constexpr std::array<std::pair<AnimatorConditionMode, std::string_view>, 6> names{
      {{AnimatorConditionMode::If, "If"},
       {AnimatorConditionMode::IfNot, "IfNot"},
       {AnimatorConditionMode::Equals, "Equals"},
       {AnimatorConditionMode::NotEqual, "NotEqual"},
       {AnimatorConditionMode::Greater, "Greater"},
       {AnimatorConditionMode::Less, "Less"}}};
};

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  int defaultInt = 0;
  void Fields(FieldVisitor& f);
};

/// `If`/`IfNot` test a bool or trigger; the others compare an int with `threshold`.
struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int threshold = 0;
  void Fields(FieldVisitor& f);
};

struct AnimatorState {
  std::string name;
  std::string clip;  ///< clip of the figure played on entry
  bool loop = true;
  float speed = 1.0f;  ///< track time scale
  void Fields(FieldVisitor& f);
};

struct AnimatorTransition {
  std::string from;  ///< a state name, or "Any"
  std::string to;
  std::vector<AnimatorCondition> conditions;
  /// Wait until the current clip has played this fraction of its length (0 = no wait).
  float exitTime = 0.0f;
  /// From "Any": may re-enter the state it is already in.
  bool canTransitionToSelf = false;
  void Fields(FieldVisitor& f);
};

class Animator : public Component {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// Entered on start ("" : the first state).
  std::string defaultState;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  /// Name of the current state ("" before the first).
  const std::string& currentState() const { return m_current; }
  /// Enters a state at once, whatever the conditions; false for an unknown name.
  bool Play(std::string_view state);
  /// Runs the transition check once (Update does this every frame).
  void Evaluate();
  /// The figure driven (found on the same object at Awake; may be set in code).
  void SetFigure(FigureRenderer* figure) { m_figure = figure; }

 private:
  struct Value {
    bool b = false;
    int i = 0;
  };
  int Find(std::string_view name) const;
  const AnimatorState* FindState(std::string_view name) const;
  bool Holds(const AnimatorTransition& t) const;
  void Consume(const AnimatorTransition& t);
  void Warn(std::string_view what, std::string_view name) const;
  std::vector<Value> m_values;
  std::string m_current;
  FigureRenderer* m_figure = nullptr;
};

}  // namespace engine
