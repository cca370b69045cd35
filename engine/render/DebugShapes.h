#pragma once
/// The hook through which other layers (physics) show their shapes in the F3 overlay,
/// without engine/render knowing them: a source registers itself and, while the overlay is
/// on, is asked every frame to describe its shapes in world units.

#include <span>

#include "engine/core/Math.h"

namespace engine {

class Engine;

/// Receives debug shapes in world units; colours with alpha.
class DebugDraw {
 public:
  virtual ~DebugDraw() = default;
  virtual void Segment(Vec2 a, Vec2 b, Color color) = 0;
  /// Circle outline; `axis` (optional, unit vector) draws a radius showing rotation.
  virtual void Circle(Vec2 center, float radius, Color color, Vec2 axis = {}) = 0;
  /// Closed outline of a polygon.
  virtual void Polygon(std::span<const Vec2> points, Color color) = 0;
  /// A filled square of `sizePx` screen pixels (contact points).
  virtual void Point(Vec2 p, float sizePx, Color color) = 0;
};

class DebugShapeSource {
 public:
  virtual ~DebugShapeSource() = default;
  /// Describes the current shapes. Called during drawing, never inside a physics step.
  virtual void DrawDebugShapes(DebugDraw& draw) = 0;
};

/// Adds a source to `engine`'s overlay (no-op if already there). The caller keeps it alive
/// until removed.
void AddDebugShapeSource(Engine& engine, DebugShapeSource* source);
void RemoveDebugShapeSource(Engine& engine, DebugShapeSource* source);
/// Asks every source of `engine` to draw into `draw`.
void DrawAllDebugShapes(Engine& engine, DebugDraw& draw);

}  // namespace engine
