#include "engine/render/Renderer2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
std::vector<Renderer2D*>& List() {
  static std::vector<Renderer2D*> list;
  return list;
}
constexpr std::array<std::string_view, 5> kLayers{"Background", "Default", "Foreground", "Effects",
                                                  "Overlay"};
}  // namespace

int SortingLayerIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return static_cast<int>(i);
  static std::unordered_set<std::string> warned;
  if (warned.insert(std::string(name)).second)
    Log::Warning("Drawing: unknown sorting layer \"" + std::string(name) + "\", using Default");
  return 1;
}

float RenderContext::RasterScale(float artPixelsPerUnit, float scale) const {
  return camera.pixelsPerUnit() / std::max(1e-3f, artPixelsPerUnit) * std::abs(scale);
}

bool RenderContext::Visible(const Rect& b) const {
  return b.x <= view.x + view.w && b.x + b.w >= view.x && b.y <= view.y + view.h && b.y + b.h >= view.y;
}

void Renderer2D::OnEnable() { List().push_back(this); }

void Renderer2D::OnDisable() {
  auto& v = List();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Renderer2D*>& Renderer2D::Enabled() { return List(); }

void Renderer2D::SortingFields(FieldVisitor& f) {
  f("sortingLayer", sortingLayer);
  f("orderInLayer", orderInLayer);
}

SortKey Renderer2D::sortKey() const {
  if (const Renderer2D* host = m_slotHost.Get()) return host->sortKey();
  if (m_layerIndex < 0 || m_layerName != sortingLayer) {
    m_layerName = sortingLayer;
    m_layerIndex = SortingLayerIndex(sortingLayer);
  }
  return {m_layerIndex, orderInLayer};
}

}  // namespace engine
