#pragma once
/// The split angles for `Extentions::GetDirectionCollider` that put the change from
/// top/bottom to the sides on a box's corners.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace game {

class SupportAngle : public engine::Component {
 public:
  engine::Ref<engine::Collider2D> col2D;

  /// Split of a collider that is not a box, degrees.
  static constexpr float kDefaultAngleDeg = 45.0f;

  void Fields(engine::FieldVisitor& f) override { f("col2D", col2D); }

  /// Angle between the vertical and the box's diagonal, degrees (45 for other shapes).
  float AngleTopBotton() const;
  float AngleLeftRight() const { return 90.0f - AngleTopBotton(); }
  void PrintReuslt() const;
};

}  // namespace game
