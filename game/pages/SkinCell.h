#pragma once
/// One ball of the skin grid: the ball greeting (one of two clips, picked at random), a mark
/// for the ball in use or a ball not owned, and the selection frame.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/ItemData.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class UiFigure;
}  // namespace engine

namespace game {

class DisplayObjects;
class SkinPage;

class SkinCell : public engine::Component {
 public:
  engine::Ref<engine::UiFigure> anim;
  engine::Ref<engine::Button> btn_Select;
  /// Variant 0 = in use, 1 = not owned.
  engine::Ref<game::DisplayObjects> objStatus;
  engine::Ref<engine::GameObject> objSelect;
  std::string anim_Hello_I = "Hello_I";
  std::string anim_Hello_II = "Hello_II";
  engine::Ref<game::SkinPage> skinPage;
  ItemData model;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  const ItemData& Model() const { return model; }
  /// The ball in use.
  game::ItemID IDCurBall() const;

  void Init(const ItemData& ball, SkinPage* page);
  /// Shows `ball` (null: hides the cell); selects itself when it is the page's kept ball.
  void Show(const ItemData* ball, SkinPage* page);
  /// Redraws the mark and the frame.
  void Show();
  void SetUpStatus();
  void SetUpAnim();
  void OnSelect(bool select);

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
