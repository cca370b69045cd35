#pragma once
/// The shop: the packs of the shop catalogue, one `PackView` each. A full-screen page: it hides
/// the home page while open and brings its own counters. The views are bound to the packs once
/// per visit of the home scene and redrawn at every opening.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class PackView;

class ShopCS : public PageBase {
 public:
  /// The pack views, in display order.
  std::vector<engine::Ref<PackView>> lstPackView;
  engine::Ref<engine::Button> btn_Close;
  bool IsRender = false;
  /// This page's counters, where bought items fly while the home page is hidden.
  engine::Ref<engine::RectTransform> posCoin;
  engine::Ref<engine::RectTransform> posHeart;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Hides the home page, binds the views the first time, redraws every view.
  void Show() override;
  void OnClickClose();

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
