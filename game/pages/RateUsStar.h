#pragma once
/// One star of the rating prompt; lit while it is at or below the chosen star.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
}

namespace game {

class RateUsPage;

class RateUsStar : public engine::Component {
 public:
  /// 0 for the first star up to 4 for the fifth.
  int index = 0;
  engine::Ref<engine::Button> btn_Select;
  /// The lit look.
  engine::Ref<engine::GameObject> bg_Active;
  engine::Ref<game::RateUsPage> ratePage;

  int Index() const { return index; }

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  void Init(RateUsPage* page) { ratePage = page; }
  void OnSelect();
  void TurnOn(bool active);

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
