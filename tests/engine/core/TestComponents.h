/*
 * Hooks that mark a change in a component's life append "label.Hook" to one shared list, so the
 * order across components can be read from it, while the update hooks only count on the component.
 * The list is never emptied here.
 */
#pragma once
// Components that write down which hooks ran, for the lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace bqtest {

// The same list in each source file that includes this.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) { Journal().push_back(label + "." + hook); }
  int updates = 0;
  int fixedUpdates = 0;
  int lateUpdates = 0;
};

}  // namespace bqtest
