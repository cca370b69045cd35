#include "engine/render/DebugShapes.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<DebugShapeSource*>& Sources() {
  static std::vector<DebugShapeSource*> s;
  return s;
}
}  // namespace

void AddDebugShapeSource(DebugShapeSource* source) {
  auto& s = Sources();
  if (source && std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void RemoveDebugShapeSource(DebugShapeSource* source) { std::erase(Sources(), source); }

void DrawAllDebugShapes(DebugDraw& draw) {
  // Copy: a source may remove itself while drawing.
  const std::vector<DebugShapeSource*> now = Sources();
  for (DebugShapeSource* s : now) s->DrawDebugShapes(draw);
}

}  // namespace engine
