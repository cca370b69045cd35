#pragma once
/// One frame's triangles, sorted by sorting layer and order, then sent to SDL in as few
/// `SDL_RenderGeometry` calls as possible: neighbours in draw order that use the same
/// texture (sprites of one atlas page, untextured shapes) share one call.

#include <SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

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
  int drawCalls = 0;  ///< SDL_RenderGeometry calls
  int triangles = 0;
};

/// SDL vertex from a screen position (pixels, y down), colour and texture coordinate.
SDL_Vertex MakeVertex(Vec2 screen, Color color, float u = 0.0f, float v = 0.0f);
SDL_Color ToSdlColor(Color c);

class DrawList {
 public:
  /// Starts an item of triangles; the following `Vertex`/`Index` calls belong to it.
  /// `texture` may be null (untextured, vertex colours only).
  void Begin(SortKey key, SDL_Texture* texture);
  /// Adds a vertex; returns its index relative to the item's first vertex.
  int Vertex(const SDL_Vertex& v);
  /// Adds a triangle of item-relative vertex indices.
  void Triangle(int a, int b, int c);
  /// Adds a quad (two triangles) from four corners in order.
  void Quad(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, const SDL_Vertex& v3);
  /// Sorts, batches and draws everything, then empties the list.
  DrawStats Flush(SDL_Renderer* renderer);
  void Clear();
  std::size_t vertexCount() const { return m_vertices.size(); }

 private:
  struct Item {
    SortKey key;
    std::uint32_t seq;
    SDL_Texture* texture;
    std::uint32_t firstVertex;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  };
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<int> m_merged;
  std::vector<Item> m_items;
  std::vector<std::uint32_t> m_orderScratch;
};

}  // namespace engine
