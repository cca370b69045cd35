#pragma once
/// An axis-aligned box in the object's local space (it turns with the object).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
 public:
  void Fields(FieldVisitor& f) override;
  /// Full width and height before scaling, metres, both > 0.
  Vec2 size() const { return m_size; }
  void SetSize(Vec2 size);
  static bool Validate(Vec2 size, std::string& error);

 protected:
  bool CheckShape(std::string& field, std::string& error) const override;
  void BuildShape(ShapeSink& sink) const override;

 private:
  Vec2 m_size{1.0f, 1.0f};
};

}  // namespace engine
