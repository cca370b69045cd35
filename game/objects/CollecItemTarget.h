#pragma once
/// A counter on the interface that flying icons land on: each landing plays its sound
/// through the sound manager and pulses it (scale 1.2 over 0.1 s, then back to 1). Pages
/// and the HUD put one on the coin and heart counters and hand their rect transforms to
/// `CollectItemController`.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

class CollecItemTarget : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseTime = 0.1f;

  /// The sound manager's sound tag played at each landing ("GetCoin"); empty plays nothing,
  /// an unknown tag is logged once and plays nothing.
  std::string soundType;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override { f("soundType", soundType); }

  /// The landing reaction: sound, then a fresh pulse.
  void GetItemCollection();
  /// Landings so far (the HUD's tests and the debug view read it).
  int Landings() const { return m_landings; }

  void OnDisable() override;

 private:
  int m_landings = 0;
  bool m_badTagLogged = false;
};

}  // namespace game
