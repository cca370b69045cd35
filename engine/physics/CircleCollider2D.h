#pragma once
/// A circle; scaled by the larger of the object's x and y scale.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  void Fields(FieldVisitor& f) override;
  /// Radius before scaling, metres, > 0.
  float radius() const { return m_radius; }
  void SetRadius(float radius);
  /// True when `radius` is a usable radius; otherwise says why in `error`.
  static bool Validate(float radius, std::string& error);

 protected:
  bool CheckShape(std::string& field, std::string& error) const override;
  void BuildShape(ShapeSink& sink) const override;

 private:
  float m_radius = 0.5f;
};

}  // namespace engine
