#pragma once
/// A scroll list that makes only the cells it shows. It asks its data source for the cell
/// count, the size of each cell along the scroll direction and the view of a data index;
/// the source takes a cell with `DequeueCell` (a reused one, or a new one from
/// `cellTemplate` or the cell factory) and fills it. Cells that scroll out are hidden and
/// kept for reuse, so a list of any length costs only a screenful of cells.
///
/// It sits on the object of a `ScrollRect` and lays out the scroll rect's content itself:
/// top to bottom when the scroll rect is vertical, left to right when horizontal.

#include <functional>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

class RecycledList;

/// The three questions the list asks.
struct IRecycledListSource {
  virtual ~IRecycledListSource() = default;
  virtual int GetNumberOfCells(RecycledList& list) = 0;
  /// Size of a cell along the scroll direction, canvas units.
  virtual float GetCellViewSize(RecycledList& list, int dataIndex) = 0;
  /// A cell (from `list.DequeueCell()`) showing `dataIndex`.
  virtual GameObject* GetCellView(RecycledList& list, int dataIndex) = 0;
};

class RecycledList : public Component {
 public:
  /// Template each new cell is made from (when no factory is set).
  TemplateRef cellTemplate;
  /// Gap between cells and space before the first and after the last, canvas units.
  float spacing = 0;
  float paddingStart = 0, paddingEnd = 0;

  void Fields(FieldVisitor& f) override;
  void LateUpdate() override;

  void SetDataSource(IRecycledListSource* source) { m_source = source; }
  IRecycledListSource* dataSource() const { return m_source; }
  /// Makes cells in code instead of from `cellTemplate` (gets the content to parent them to).
  void SetCellFactory(std::function<GameObject*(Transform& content)> factory) {
    m_factory = std::move(factory);
  }

  /// Asks the source again for everything and redraws the visible cells.
  void ReloadData();
  /// A cell to fill: a hidden one for reuse, or a new one. Null when nothing can make one.
  GameObject* DequeueCell();
  /// Scrolls so that cell `index` starts at the viewport's start.
  void JumpToIndex(int index);
  /// Shows the cells the viewport covers now (runs every frame after the scroll moved).
  void RefreshVisible();

  int cellCount() const { return static_cast<int>(m_offsets.size()); }
  /// Cells made so far (visible and kept).
  int createdCells() const { return m_created; }
  /// Data indices shown now, ascending.
  std::vector<int> visibleIndices() const;
  /// The cell showing `dataIndex`, or null.
  GameObject* CellAt(int dataIndex) const;
  bool vertical() const;

 private:
  struct Visible {
    int index;
    GameObject* cell;
  };
  ScrollRect* Scroll() const { return GetComponent<ScrollRect>(); }
  void Place(GameObject& cell, int index);
  void Recycle(GameObject* cell);

  IRecycledListSource* m_source = nullptr;
  std::function<GameObject*(Transform&)> m_factory;
  std::vector<float> m_offsets, m_sizes;
  float m_total = 0;
  std::vector<Visible> m_visible;
  std::vector<GameObject*> m_pool;
  int m_created = 0;
  bool m_reloaded = false;
};

}  // namespace engine
