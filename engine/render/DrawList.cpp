/*
 * Collects triangles as items and sends them to SDL in sorted batches. Begin opens an item, Vertex
 * and Triangle append to the last one opened, and Flush orders the items, joins neighbours that
 * share a texture and empties the list. Vertices stay in submission order throughout; only indices
 * are rearranged. Textures are held as bare pointers, so they must outlive the flush.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "engine/render/RenderInternal.h"

namespace engine {

// The device reads the vertices in place: the colour bytes must be SDL's.
static_assert(sizeof(Rgba8) == sizeof(SDL_Color) && offsetof(Rgba8, a) == offsetof(SDL_Color, a));

// Adding 0.5 before the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.
Rgba8 ToRgba8(Color c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
  return Rgba8{b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Color ToSdlColor(Color c) {
  const Rgba8 b = ToRgba8(c);
  return SDL_Color{b.r, b.g, b.b, b.a};
}

DrawVertex MakeVertex(Vec2 screen, Color color, float u, float v) {
  return DrawVertex{screen, ToRgba8(color), {u, v}};
}

// `seq` is the item's submission number, which settles equal sort keys in Flush.
void DrawList::Begin(SortKey key, NativeTexture* texture) {
  m_items.push_back(Item{key, static_cast<std::uint32_t>(m_items.size()), texture,
                         static_cast<std::uint32_t>(m_vertices.size()),
                         static_cast<std::uint32_t>(m_indices.size()), 0});
}

int DrawList::Vertex(const DrawVertex& v) {
  assert(!m_items.empty() && "DrawList::Begin first");
  m_vertices.push_back(v);
  // With the item starting at vertex 4 and 6 vertices stored after the push, the result is 6 - 4 -
  // 1 = 1.
  return static_cast<int>(m_vertices.size() - m_items.back().firstVertex - 1);
}

void DrawList::Triangle(int a, int b, int c) {
  assert(!m_items.empty() && "DrawList::Begin first");
  Item& it = m_items.back();
  // Stored indices are absolute, so Flush can join items without rewriting them.
  const int base = static_cast<int>(it.firstVertex);
  m_indices.push_back(base + a);
  m_indices.push_back(base + b);
  m_indices.push_back(base + c);
  it.indexCount += 3;
}

// The corners must go around the outline, because both triangles share the diagonal from v0 to v2.
void DrawList::Quad(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const DrawVertex& v3) {
  const int a = Vertex(v0), b = Vertex(v1), c = Vertex(v2), d = Vertex(v3);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void DrawList::Clear() {
  m_vertices.clear();
  m_indices.clear();
  m_items.clear();
}

DrawStats DrawList::Flush(NativeRenderer* renderer) {
  DrawStats stats;
  stats.items = static_cast<int>(m_items.size());
  m_orderScratch.resize(m_items.size());
  for (std::uint32_t i = 0; i < m_orderScratch.size(); ++i) m_orderScratch[i] = i;
  // Sorts indices rather than items. std::sort is not stable, hence the final comparison by `seq`.
  std::sort(m_orderScratch.begin(), m_orderScratch.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Item& x = m_items[a];
    const Item& y = m_items[b];
    if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
    if (x.key.order != y.key.order) return x.key.order < y.key.order;
    return x.seq < y.seq;
  });
  // Runs of one texture in draw order become one call over a merged index list.
  m_merged.clear();
  std::size_t i = 0;
  const int vcount = static_cast<int>(m_vertices.size());
  while (i < m_orderScratch.size()) {
    NativeTexture* tex = m_items[m_orderScratch[i]].texture;
    const std::size_t start = m_merged.size();
    // Only neighbours are joined, to keep the draw order: textures A, A, B take two calls, but A,
    // B, A take three.
    while (i < m_orderScratch.size() && m_items[m_orderScratch[i]].texture == tex) {
      const Item& it = m_items[m_orderScratch[i]];
      m_merged.insert(m_merged.end(), m_indices.begin() + it.firstIndex,
                      m_indices.begin() + it.firstIndex + it.indexCount);
      ++i;
    }
    const int count = static_cast<int>(m_merged.size() - start);
    // Items without triangles make no call.
    if (count == 0) continue;
    // Strided reads of our own vertex layout; the colour bytes are SDL's (checked above).
    const DrawVertex* v = m_vertices.data();
    constexpr int kStride = static_cast<int>(sizeof(DrawVertex));
    SDL_RenderGeometryRaw(ToSdl(renderer), ToSdl(tex), &v->position.x, kStride,
                          reinterpret_cast<const SDL_Color*>(&v->color), kStride, &v->uv.x, kStride, vcount,
                          m_merged.data() + start, count, static_cast<int>(sizeof(int)));
    ++stats.drawCalls;
    stats.triangles += count / 3;
  }
  Clear();
  return stats;
}

}  // namespace engine
