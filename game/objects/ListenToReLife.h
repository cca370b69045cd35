#pragma once
/// Puts a level object back where it was made when the ball revives (`ReLife`): position,
/// angles, body type, and active again. An object still active is left alone unless
/// `ResetWhenActive`.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/EventStruct.h"

namespace game {

class ListenToReLife : public engine::Component {
 public:
  bool ResetWhenActive = false;
  engine::Vec3 root_Position{};
  engine::Vec3 root_Rotation{};
  engine::Ref<engine::Rigidbody2D> rg2D;
  engine::RigidbodyType2D root_BodyType = engine::RigidbodyType2D::Dynamic;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void SetUpReLife(const EventStruct::ReLife& evt);
};

}  // namespace game
