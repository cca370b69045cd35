#pragma once
/// The ball's dust puff, shown through the effect pool (`IEffectPool`) found in the loaded
/// scenes at the first puff (the pool lives on the persistent object, made before any level);
/// nothing shows without one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class BallEffect : public engine::Component {
 public:
  /// Name of the pooled dust effect.
  std::string ps_BallJump;

  void Fields(engine::FieldVisitor& f) override { f("ps_BallJump", ps_BallJump); }

  /// Dust at a contact point, its up axis pointing from the point to the ball's centre.
  void ShowJumpEffect(engine::Vec2 position);

 private:
  // Searched once: a search of every object at each landing would cost more than the puff.
  engine::Ref<IEffectPool> m_pool;
  bool m_searched = false;
};

}  // namespace game
