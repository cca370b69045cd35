#include "engine/render/DebugShapes.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
/// The overlay's sources of one engine.
struct DebugShapeSources {
  std::vector<DebugShapeSource*> list;
};
}  // namespace

void AddDebugShapeSource(Engine& engine, DebugShapeSource* source) {
  auto& s = engine.Service<DebugShapeSources>().list;
  if (source && std::find(s.begin(), s.end(), source) == s.end()) s.push_back(source);
}

void RemoveDebugShapeSource(Engine& engine, DebugShapeSource* source) {
  std::erase(engine.Service<DebugShapeSources>().list, source);
}

void DrawAllDebugShapes(Engine& engine, DebugDraw& draw) {
  // Copy: a source may remove itself while drawing.
  const std::vector<DebugShapeSource*> now = engine.Service<DebugShapeSources>().list;
  for (DebugShapeSource* s : now) s->DrawDebugShapes(draw);
}

}  // namespace engine
