#pragma once
/// Places the HUD's three on-screen controls by the player's settings (`SettingSave`):
/// round buttons in the bottom corners, `margin` from the edges of their area, the two move
/// buttons side by side `gap` apart; right-handed (the default) puts the moves on the left and
/// jump on the right, left-handed the other way round; `ControlSize` picks the diameter from
/// `sizes`. The buttons are anchored to their corners, so a resized window keeps them in
/// place, and a changed setting moves them at the next frame (the pause page changes it with
/// the HUD right behind it).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace game {

class ControlLayout : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> btn_Left;
  engine::Ref<engine::RectTransform> btn_Right;
  engine::Ref<engine::RectTransform> btn_Jump;
  /// Diameter per `ControlSizes` value (small, medium, large), canvas units.
  std::vector<float> sizes{180.0f, 220.0f, 260.0f};
  /// Between the two move buttons, canvas units.
  float gap = 64.0f;
  /// From the area's bottom and side edges to a button's rim, canvas units.
  float margin = 56.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  /// Places the buttons for a hand and a size (a `ControlSizes` value, clamped).
  void Apply(bool leftHanded, int size);
  /// The diameter used for a size, canvas units.
  float Diameter(int size) const;

 private:
  void ApplySaved();
  bool m_applied = false;
  bool m_leftHanded = false;
  int m_size = -1;
};

}  // namespace game
