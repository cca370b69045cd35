#pragma once
/// Authoring helper: sizes a box collider to its sprite's world bounds.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class AutoUpdateCol : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> img;
  engine::Ref<engine::BoxCollider2D> boxCollider;

  void Fields(engine::FieldVisitor& f) override {
    f("img", img);
    f("boxCollider", boxCollider);
  }
  /// Does nothing when either is missing or the sprite has no size yet.
  void AutoReCol();
};

}  // namespace game
