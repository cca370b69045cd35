#pragma once
/// A convex polygon of 3 to 8 points (Box2D's limit), either winding. Concave outlines
/// (terrain) belong in an EdgeCollider2D with `loop` set.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
 public:
  void Fields(FieldVisitor& f) override;
  /// Points in local space, metres.
  const std::vector<Vec2>& points() const { return m_points; }
  void SetPoints(std::vector<Vec2> points);
  /// True for 3..8 finite points forming a convex outline with area.
  static bool Validate(const std::vector<Vec2>& points, std::string& error);

 protected:
  bool CheckShape(std::string& field, std::string& error) const override;
  void BuildShape(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
