/*
 * Tracks which renderers are enabled and works out the key that orders their drawing. The list and
 * the layer names already warned about live in one service per engine, so engines do not mix;
 * enabling and disabling edit the list that RenderSystem copies each frame.
 */
#include "engine/render/Renderer2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
/// The enabled renderers of one engine, and the unknown layer names it already reported.
struct RendererState {
  std::vector<Renderer2D*> enabled;
  std::unordered_set<std::string> warnedLayers;
};
// Position is the sort index. The fallback in sortKey is the literal 1, so Default must stay
// second.
constexpr std::array<std::string_view, 5> kLayers{"Background", "Default", "Foreground", "Effects",
                                                  "Overlay"};
}  // namespace

int SortingLayerIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  return -1;
}

float RenderContext::RasterScale(float artPixelsPerUnit, float scale) const {
  // Screen pixels per art pixel: 100 / 200 * |-2| = 1. The lower bound avoids dividing by zero.
  return camera.pixelsPerUnit() / std::max(1e-3f, artPixelsPerUnit) * std::abs(scale);
}

bool RenderContext::Visible(const Rect& b) const {
  // Boxes that merely touch the view's edge count as visible.
  return b.x <= view.x + view.w && b.x + b.w >= view.x && b.y <= view.y + view.h && b.y + b.h >= view.y;
}

void Renderer2D::OnEnable() { gameObject().engine().Service<RendererState>().enabled.push_back(this); }

void Renderer2D::OnDisable() {
  auto& v = gameObject().engine().Service<RendererState>().enabled;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Renderer2D*>& Renderer2D::Enabled(Engine& engine) {
  return engine.Service<RendererState>().enabled;
}

void Renderer2D::SortingFields(FieldVisitor& f) {
  f("sortingLayer", sortingLayer);
  f("orderInLayer", orderInLayer);
}

SortKey Renderer2D::sortKey() const {
  // A slotted renderer sorts with its host, recursively, so hosts must not form a loop.
  if (const Renderer2D* host = m_slotHost.Get()) return host->sortKey();
  // The lookup repeats only when the name changes; the fallback is cached too.
  if (m_layerIndex < 0 || m_layerName != sortingLayer) {
    m_layerName = sortingLayer;
    m_layerIndex = SortingLayerIndex(sortingLayer);
    if (m_layerIndex < 0) {
      if (gameObject().engine().Service<RendererState>().warnedLayers.insert(sortingLayer).second)
        Log::Warning("Drawing: unknown sorting layer \"" + sortingLayer + "\", using Default");
      m_layerIndex = 1;
    }
  }
  return {m_layerIndex, orderInLayer};
}

}  // namespace engine
