#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace engine {

namespace {

// A screen box being grown, pixels.
struct Box {
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0;
  float x1 = -x0, y1 = -x0;
  bool everything = false;  // a corner that is not a number: give up on the box
  bool Empty() const { return !everything && (x1 < x0 || y1 < y0); }
  void Add(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      everything = true;
      return;
    }
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
};

// One list as the comparison reads it: the live list or the kept copy of the last frame.
struct ListView {
  std::span<const DrawList::Item> items;
  std::span<const DrawVertex> vertices;
  std::span<const int> indices;
  std::size_t VertexEnd(std::size_t i) const {
    return i + 1 < items.size() ? items[i + 1].firstVertex : vertices.size();
  }
  std::span<const DrawVertex> VerticesOf(std::size_t i) const {
    const std::size_t first = items[i].firstVertex;
    return vertices.subspan(first, VertexEnd(i) - first);
  }
  void AddBox(std::size_t i, Box& box) const {
    for (const DrawVertex& v : VerticesOf(i)) box.Add(v.position);
  }
};

bool SameItem(const ListView& a, std::size_t i, const ListView& b, std::size_t j) {
  const DrawList::Item& x = a.items[i];
  const DrawList::Item& y = b.items[j];
  if (x.key.layer != y.key.layer || x.key.order != y.key.order || x.texture != y.texture ||
      x.indexCount != y.indexCount)
    return false;
  const std::span<const DrawVertex> vx = a.VerticesOf(i), vy = b.VerticesOf(j);
  if (vx.size() != vy.size() || std::memcmp(vx.data(), vy.data(), vx.size_bytes()) != 0) return false;
  // Indices are stored absolute: compare them relative to each item's first vertex.
  const int bx = static_cast<int>(x.firstVertex), by = static_cast<int>(y.firstVertex);
  const int* ix = a.indices.data() + x.firstIndex;
  const int* iy = b.indices.data() + y.firstIndex;
  for (std::uint32_t k = 0; k < x.indexCount; ++k)
    if (ix[k] - bx != iy[k] - by) return false;
  return true;
}

// Grows `box` by what differs between the last frame's list and this frame's.
void Compare(const ListView& last, const ListView& now, Box& box) {
  const std::size_t o = last.items.size(), n = now.items.size();
  if (o == n) {
    // Same count: item against item, so two small changes far apart stay two small boxes'
    // worth (their union).
    for (std::size_t i = 0; i < n; ++i)
      if (!SameItem(last, i, now, i)) {
        last.AddBox(i, box);
        now.AddBox(i, box);
      }
    return;
  }
  // Items came or went: what lies between the equal head and the equal tail changed.
  std::size_t head = 0;
  while (head < o && head < n && SameItem(last, head, now, head)) ++head;
  std::size_t tail = 0;
  while (tail < o - head && tail < n - head && SameItem(last, o - 1 - tail, now, n - 1 - tail)) ++tail;
  for (std::size_t i = head; i < o - tail; ++i) last.AddBox(i, box);
  for (std::size_t i = head; i < n - tail; ++i) now.AddBox(i, box);
}

}  // namespace

FrameDamage::Result FrameDamage::Next(const FrameLook& look, std::initializer_list<const DrawList*> lists) {
  const bool full = !m_known || !(look == m_look) || lists.size() != m_lists.size();
  Box box;
  if (!full) {
    std::size_t k = 0;
    for (const DrawList* list : lists) {
      const Kept& kept = m_lists[k++];
      Compare(ListView{kept.items, kept.vertices, kept.indices},
              ListView{list->items(), list->vertices(), list->indices()}, box);
    }
  }
  m_look = look;
  m_known = true;
  m_lists.resize(lists.size());
  std::size_t k = 0;
  for (const DrawList* list : lists) {
    Kept& kept = m_lists[k++];
    kept.items.assign(list->items().begin(), list->items().end());
    kept.vertices.assign(list->vertices().begin(), list->vertices().end());
    kept.indices.assign(list->indices().begin(), list->indices().end());
  }
  if (full || box.everything) return {FrameChange::Full, {0, 0, look.width, look.height}};
  if (box.Empty()) return {FrameChange::None, {}};
  // One pixel more all round: SDL rounds triangle edges and rectangle copies to whole pixels.
  const auto clampX = [&](float v) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(look.width)));
  };
  const auto clampY = [&](float v) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(look.height)));
  };
  const int x0 = clampX(std::floor(box.x0) - 1.0f), y0 = clampY(std::floor(box.y0) - 1.0f);
  const int x1 = clampX(std::ceil(box.x1) + 1.0f), y1 = clampY(std::ceil(box.y1) + 1.0f);
  if (x1 <= x0 || y1 <= y0) return {FrameChange::None, {}};  // every change was off screen
  return {FrameChange::Part, {x0, y0, x1 - x0, y1 - y0}};
}

}  // namespace engine
