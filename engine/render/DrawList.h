#pragma once
/// One frame's triangles, sorted by sorting layer and order, then sent to the device in as
/// few geometry calls as possible: neighbours in draw order that use the same texture
/// (sprites of one atlas page, untextured shapes) share one call.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/NativeHandles.h"

namespace engine {

/// Where an item sits in the draw order: lower layers first, then lower orders; equal keys
/// keep submission order.
struct SortKey {
  int layer = 0;
  int order = 0;
};

/// Counters of the last `Flush`.
struct DrawStats {
  int items = 0;      ///< submitted items
  int drawCalls = 0;  ///< geometry calls to the device
  int triangles = 0;
};

/// A colour as four bytes, 0..255 each.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// One corner of a triangle: screen position (pixels, y down), colour, texture coordinate.
struct DrawVertex {
  Vec2 position;
  Rgba8 color;
  Vec2 uv;
};

/// A vertex from a screen position (pixels, y down), colour and texture coordinate.
DrawVertex MakeVertex(Vec2 screen, Color color, float u = 0.0f, float v = 0.0f);
/// A colour as bytes (each channel clamped to 0..1, rounded).
Rgba8 ToRgba8(Color c);

class DrawList {
 public:
  /// One submitted item: its key, texture and where its vertices and (absolute) indices
  /// start; its vertices run up to the next item's first vertex.
  struct Item {
    SortKey key;
    std::uint32_t seq;
    NativeTexture* texture;
    std::uint32_t firstVertex;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };

  /// Starts an item of triangles; the following `Vertex`/`Index` calls belong to it.
  /// `texture` may be null (untextured, vertex colours only).
  void Begin(SortKey key, NativeTexture* texture);
  /// Adds a vertex; returns its index relative to the item's first vertex.
  int Vertex(const DrawVertex& v);
  /// Adds a triangle of item-relative vertex indices.
  void Triangle(int a, int b, int c);
  /// Adds a quad (two triangles) from four corners in order.
  void Quad(const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2, const DrawVertex& v3);
  /// Sorts, batches and draws everything with `renderer`, then empties the list.
  DrawStats Flush(NativeRenderer* renderer);
  void Clear();
  std::size_t vertexCount() const { return m_vertices.size(); }
  /// What was submitted since the last `Flush`, in submission order (the frame comparison
  /// reads it).
  std::span<const Item> items() const { return m_items; }
  std::span<const DrawVertex> vertices() const { return m_vertices; }
  std::span<const int> indices() const { return m_indices; }

 private:
  std::vector<DrawVertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<int> m_merged;
  std::vector<Item> m_items;
  std::vector<std::uint32_t> m_orderScratch;
};

}  // namespace engine
