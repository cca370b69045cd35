#pragma once
/// A breakable cage: the first collision it meets breaks it, and half a second later (real
/// time) its object is gone. It breaks once: more contacts in that half second change nothing.
/// `pieces` (splinters) and `soundBreak` are played when it breaks, when set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tween.h"

namespace game {

class CageCS : public engine::Component {
 public:
  static constexpr float kBreakDelay = 0.5f;

  engine::Ref<engine::ParticleEmitter> pieces;
  std::string soundBreak;

  void Fields(engine::FieldVisitor& f) override {
    f("pieces", pieces);
    f("soundBreak", soundBreak);
  }
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnDestroy() override;

  bool broken() const { return m_broken; }

 private:
  bool m_broken = false;
  engine::TweenHandle m_destroy;
};

}  // namespace game
