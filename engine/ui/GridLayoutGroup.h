#pragma once
/// Places its active children in a grid of equal cells, row by row from the top left:
/// `padding` inside the rect, `cellSize` per child, `spacing` between them, and as many
/// columns as fit (or exactly `constraintCount` when it is above 0).

#include "engine/ui/Canvas.h"

namespace engine {

class GridLayoutGroup : public Component, public ILayoutGroup {
 public:
  /// Left, right, top, bottom, canvas units.
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  /// Fixed number of columns; 0: as many as fit the width.
  int constraintCount = 0;

  void Fields(FieldVisitor& f) override;
  void ArrangeChildren(const Rect& rect) override;
  /// Columns used by the last arrangement.
  int columns() const { return m_columns; }
  /// Height the grid needs for `count` children in `columns` columns (content sizing).
  float RequiredHeight(int count, int columns) const;

 private:
  int m_columns = 1;
};

}  // namespace engine
