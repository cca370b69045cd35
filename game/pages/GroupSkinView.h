#pragma once
/// A row of the skin grid: three ball cells.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class SkinCell;
class SkinPage;
struct ItemData;

class GroupSkinView : public engine::Component {
 public:
  engine::Ref<game::SkinCell> skillCell1;
  engine::Ref<game::SkinCell> skillCell2;
  engine::Ref<game::SkinCell> skillCell3;

  void Fields(engine::FieldVisitor& f) override;

  /// Each cell shows its ball; a cell without one (null) hides.
  void SetData(SkinPage* page, const ItemData* ball1, const ItemData* ball2, const ItemData* ball3);
};

}  // namespace game
