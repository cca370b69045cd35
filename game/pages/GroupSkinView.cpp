/*
 * Fans three ball records out to the row's cells, each together with the page; a cell reference
 * that is unset is skipped without affecting the others.
 */
#include "game/pages/GroupSkinView.h"

#include "game/pages/SkinCell.h"

namespace game {

void GroupSkinView::Fields(engine::FieldVisitor& f) {
  f("skillCell1", skillCell1);
  f("skillCell2", skillCell2);
  f("skillCell3", skillCell3);
}

void GroupSkinView::SetData(SkinPage* page, const ItemData* ball1, const ItemData* ball2,
                            const ItemData* ball3) {
  if (SkinCell* c = skillCell1.Get()) c->Show(ball1, page);
  if (SkinCell* c = skillCell2.Get()) c->Show(ball2, page);
  if (SkinCell* c = skillCell3.Get()) c->Show(ball3, page);
}

}  // namespace game
