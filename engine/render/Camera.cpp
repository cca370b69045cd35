/*
 * Maps between world units and screen pixels for a 2D view, and tracks which camera an engine
 * draws with. SetScreenSize must follow each change of window size, since both conversions use the
 * viewport it stores. They also share viewCenter, so camera shake moves drawing and picking
 * together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
/// The enabled cameras of one engine, in enable order.
struct EnabledCameras {
  std::vector<Camera*> list;
};
}  // namespace

void Camera::Fields(FieldVisitor& f) {
  f("orthographicSize", orthographicSize);
  f("backgroundColor", backgroundColor);
  f("letterboxColor", letterboxColor);
}

void Camera::OnEnable() { gameObject().engine().Service<EnabledCameras>().list.push_back(this); }

// Removing a camera from anywhere in the list keeps the others' order, so disabling the last one
// hands main back to the one enabled before it.
void Camera::OnDisable() {
  auto& v = gameObject().engine().Service<EnabledCameras>().list;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main(Engine& engine) {
  const auto& v = engine.Service<EnabledCameras>().list;
  return v.empty() ? nullptr : v.back();
}

// A 1000 x 1000 screen gives a height of 750 at y 125; 2800 x 900 gives a width of 2100 at x 350.
// Sizes below 1 count as 1, avoiding a division by zero.
Rect Camera::FitViewport(int widthPx, int heightPx) {
  const float w = static_cast<float>(std::max(1, widthPx)), h = static_cast<float>(std::max(1, heightPx));
  const float a = w / h;
  if (a < kMinAspect) {
    const float vh = w / kMinAspect;
    return {0, (h - vh) * 0.5f, w, vh};
  }
  if (a > kMaxAspect) {
    const float vw = h * kMaxAspect;
    return {(w - vw) * 0.5f, 0, vw, h};
  }
  return {0, 0, w, h};
}

void Camera::SetScreenSize(int widthPx, int heightPx) {
  m_screenW = std::max(1, widthPx);
  m_screenH = std::max(1, heightPx);
  m_viewport = FitViewport(m_screenW, m_screenH);
}

Vec2 Camera::viewCenter() const { return transform().position().xy() + m_shake; }

Rect Camera::ViewRect() const {
  const Vec2 c = viewCenter();
  const float hw = halfWidth();
  return {c.x - hw, c.y - orthographicSize, 2.0f * hw, 2.0f * orthographicSize};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  const Vec2 c = viewCenter();
  const float ppu = pixelsPerUnit();
  // Screen y grows downwards, hence the minus below. With the default view (72 pixels per unit), a
  // point 1 right of and 2 above the centre lands at (712, 216).
  return {m_viewport.x + m_viewport.w * 0.5f + (world.x - c.x) * ppu,
          m_viewport.y + m_viewport.h * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec2 c = viewCenter();
  const float ppu = pixelsPerUnit();
  return {c.x + (screen.x - m_viewport.x - m_viewport.w * 0.5f) / ppu,
          c.y - (screen.y - m_viewport.y - m_viewport.h * 0.5f) / ppu};
}

}  // namespace engine
