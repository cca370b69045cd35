/*
 * Shows a long list through a small set of reused cells. ReloadData snapshots the source's cell
 * sizes as start offsets and sizes the scroll content to match. RefreshVisible compares those
 * offsets with the viewport, pools the cells that left it and asks the source for those that
 * entered, which the source takes from the pool through DequeueCell. Nothing shows before the
 * first ReloadData, and a changed count or size needs another one. The source is a raw pointer
 * used on each refresh, so it must stay alive while set.
 */
#include "engine/ui/RecycledList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

namespace engine {

void RecycledList::Fields(FieldVisitor& f) {
  f("cellTemplate", cellTemplate);
  f("spacing", spacing);
  f("paddingStart", paddingStart);
  f("paddingEnd", paddingEnd);
}

bool RecycledList::vertical() const {
  const ScrollRect* s = Scroll();
  return !s || s->vertical;
}

void RecycledList::ReloadData() {
  // Pooling the shown cells makes RefreshVisible fetch them again, so new data also reaches an
  // index that stays on screen.
  for (const Visible& v : m_visible) Recycle(v.cell);
  m_visible.clear();
  m_offsets.clear();
  m_sizes.clear();
  const int n = m_source ? std::max(0, m_source->GetNumberOfCells(*this)) : 0;
  float at = paddingStart;
  for (int i = 0; i < n; ++i) {
    const float size = std::max(0.0f, m_source->GetCellViewSize(*this, i));
    m_offsets.push_back(at);
    m_sizes.push_back(size);
    // Spacing goes between cells, not after the last: paddings of 10, spacing 5 and sizes 50 and
    // 30 give offsets 10 and 65 and a total of 105.
    at += size + (i + 1 < n ? spacing : 0.0f);
  }
  m_total = at + paddingEnd;
  ScrollRect* s = Scroll();
  if (RectTransform* content = s ? s->content.Get() : nullptr) {
    const bool v = vertical();
    content->anchorMin = v ? Vec2{0, 1} : Vec2{0, 0};
    content->anchorMax = v ? Vec2{1, 1} : Vec2{0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = v ? Vec2{0, m_total} : Vec2{m_total, 0};
    // Lay the content out at once so the visible range below is right this frame.
    if (RectTransform* parent =
            content->transform().parent()
                ? content->transform().parent()->gameObject().GetComponent<RectTransform>()
                : nullptr)
      content->Layout(parent->rect());
    // The scroll position survives a reload; if the list got shorter, this pulls the content back
    // to its new end.
    s->ClampContent();
  }
  m_reloaded = true;
  RefreshVisible();
}

// A reused cell still shows its old data, so the source must refill it completely. The list tracks
// a cell once GetCellView returns it; one dequeued but not returned stays active and never reaches
// the pool.
GameObject* RecycledList::DequeueCell() {
  if (!m_pool.empty()) {
    GameObject* cell = m_pool.back();
    m_pool.pop_back();
    cell->SetActive(true);
    return cell;
  }
  ScrollRect* s = Scroll();
  RectTransform* content = s ? s->content.Get() : nullptr;
  if (!content) return nullptr;
  GameObject* cell = nullptr;
  if (m_factory) {
    cell = m_factory(content->transform());
  } else if (!cellTemplate.empty()) {
    InstantiateResult r = Templates::Instantiate(gameObject().engine(), cellTemplate, &content->transform());
    if (!r.ok()) Log::Error("RecycledList: cell template " + cellTemplate.path + ": " + r.ErrorText());
    cell = r.root;
  }
  if (!cell) return nullptr;
  if (!cell->GetComponent<RectTransform>()) cell->AddComponent<RectTransform>();
  ++m_created;
  return cell;
}

void RecycledList::Recycle(GameObject* cell) {
  if (!cell) return;
  cell->SetActive(false);
  m_pool.push_back(cell);
}

void RecycledList::Place(GameObject& cell, int index) {
  RectTransform* rt = cell.GetComponent<RectTransform>();
  if (!rt) return;
  const float off = m_offsets[static_cast<std::size_t>(index)],
              size = m_sizes[static_cast<std::size_t>(index)];
  if (vertical()) {
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, size};
    // y points up, so a start offset of 65 puts the cell's top edge 65 units below the content's
    // top.
    rt->anchoredPosition = {0, -off};
  } else {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {size, 0};
    rt->anchoredPosition = {off, 0};
  }
  if (RectTransform* parent = cell.transform().parent()
                                  ? cell.transform().parent()->gameObject().GetComponent<RectTransform>()
                                  : nullptr)
    rt->Layout(parent->rect());
}

void RecycledList::RefreshVisible() {
  ScrollRect* s = Scroll();
  if (!s || !m_source || !m_reloaded) return;
  const Rect cb = s->ContentBounds(), vb = s->ViewBounds();
  const bool v = vertical();
  // How far the content has scrolled past the viewport's start, and the window's length.
  const float scrolled = v ? (cb.y + cb.h) - (vb.y + vb.h) : vb.x - cb.x;
  const float window = v ? vb.h : vb.w;
  // With no match, first -1 and last -2 form an empty range: all shown cells are pooled and none
  // is fetched.
  int first = -1, last = -2;
  for (int i = 0; i < cellCount(); ++i) {
    const float a = m_offsets[static_cast<std::size_t>(i)], b = a + m_sizes[static_cast<std::size_t>(i)];
    // Partly covered cells count, cells that just touch an edge do not. With cells of 100,
    // scrolled 250 and window 300, indices 2 to 5 show.
    if (b > scrolled && a < scrolled + window) {
      if (first < 0) first = i;
      last = i;
    }
  }
  // Cells that left the window go back to the pool first, so the new ones reuse them.
  std::vector<Visible> keep;
  for (const Visible& vis : m_visible) {
    if (vis.index >= first && vis.index <= last)
      keep.push_back(vis);
    else
      Recycle(vis.cell);
  }
  m_visible = std::move(keep);
  for (int i = first; i >= 0 && i <= last; ++i) {
    if (CellAt(i)) continue;
    GameObject* cell = m_source->GetCellView(*this, i);
    // A null cell leaves the index unshown, and the next refresh asks for it again.
    if (!cell) continue;
    Place(*cell, i);
    m_visible.push_back({i, cell});
  }
  // Scrolling back appends lower indices after the kept ones; visibleIndices relies on this order.
  std::sort(m_visible.begin(), m_visible.end(),
            [](const Visible& a, const Visible& b) { return a.index < b.index; });
}

void RecycledList::LateUpdate() { RefreshVisible(); }

void RecycledList::JumpToIndex(int index) {
  ScrollRect* s = Scroll();
  if (!s || index < 0 || index >= cellCount()) return;
  const Rect cb = s->ContentBounds(), vb = s->ViewBounds();
  const float off = m_offsets[static_cast<std::size_t>(index)];
  if (vertical()) {
    // Position 1 is the top, hence the inversion: offset 400 in content of 1000 with a view of 200
    // gives 1 - 400/800 = 0.5. Cells near the end stop at the last full view.
    if (cb.h > vb.h) s->SetVerticalNormalizedPosition(1.0f - std::min(1.0f, off / (cb.h - vb.h)));
  } else if (cb.w > vb.w) {
    s->SetHorizontalNormalizedPosition(std::min(1.0f, off / (cb.w - vb.w)));
  }
  RefreshVisible();
}

std::vector<int> RecycledList::visibleIndices() const {
  std::vector<int> out;
  for (const Visible& v : m_visible) out.push_back(v.index);
  return out;
}

GameObject* RecycledList::CellAt(int dataIndex) const {
  for (const Visible& v : m_visible)
    if (v.index == dataIndex) return v.cell;
  return nullptr;
}

}  // namespace engine
