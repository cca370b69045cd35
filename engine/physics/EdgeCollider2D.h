#pragma once
/// A line of connected edges (terrain), solid from both sides, with smooth joints so a
/// rolling ball does not catch on them. `loop` closes it into an outline.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
 public:
  void Fields(FieldVisitor& f) override;
  const std::vector<Vec2>& points() const { return m_points; }
  void SetPoints(std::vector<Vec2> points);
  bool loop() const { return m_loop; }
  void SetLoop(bool loop);
  /// True for finite points, at least 2 (3 for a loop), neighbours at least 1 cm apart.
  static bool Validate(const std::vector<Vec2>& points, bool loop, std::string& error);

 protected:
  bool CheckShape(std::string& field, std::string& error) const override;
  void BuildShape(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> m_points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
  bool m_loop = false;
};

}  // namespace engine
