/*
 * Gives each active child a cell by writing its anchors, size and offset. The rects themselves
 * come later, when the canvas lays out the children, so the arranging must come first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Fields(FieldVisitor& f) {
  f("paddingLeft", paddingLeft);
  f("paddingRight", paddingRight);
  f("paddingTop", paddingTop);
  f("paddingBottom", paddingBottom);
  f("cellSize", cellSize);
  f("spacing", spacing);
  f("constraintCount", constraintCount);
}

void GridLayoutGroup::ArrangeChildren(const Rect& r) {
  const float inner = r.w - paddingLeft - paddingRight;
  // The last cell needs no gap after it, so one spacing is added to the width: 320 units with
  // cells of 100 and gaps of 10 give 330 / 110 = 3 columns.
  m_columns = constraintCount > 0
                  ? constraintCount
                  : std::max(1, static_cast<int>(std::floor((inner + spacing.x) /
                                                            std::max(1e-3f, cellSize.x + spacing.x))));
  int i = 0;
  for (Transform* child : transform().children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) continue;
    const int col = i % m_columns, row = i / m_columns;
    // Counted only here, so skipped children leave no hole.
    ++i;
    // Anchored at the parent's top left; the offset is measured from there.
    const Vec2 topLeft{r.x + paddingLeft + static_cast<float>(col) * (cellSize.x + spacing.x),
                       r.y + r.h - paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y)};
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->sizeDelta = cellSize;
    const Vec2 anchorPoint{r.x, r.y + r.h};
    // Moves from the cell's corner to the child's pivot: (50, -50) for a centred pivot in a
    // 100-unit cell.
    rt->anchoredPosition =
        topLeft - anchorPoint + Vec2{cellSize.x * rt->pivot.x, -cellSize.y * (1.0f - rt->pivot.y)};
  }
}

float GridLayoutGroup::RequiredHeight(int count, int columns) const {
  // Rounds up: 7 children in 3 columns need 9 / 3 = 3 rows.
  const int rows = (count + std::max(1, columns) - 1) / std::max(1, columns);
  return paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
}

}  // namespace engine
