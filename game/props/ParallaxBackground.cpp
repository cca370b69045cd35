/*
 * Scrolls a layer by the change in the camera's position since the last frame, then wraps it
 * sideways by whole widths. `Start` takes the first camera position and the width, which
 * `LateUpdate` relies on.
 */
#include "game/props/ParallaxBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void ParallaxBackground::Fields(engine::FieldVisitor& f) {
  f("parallaxPercent", parallaxPercent);
  f("cameraTransform", cameraTransform);
  f("lastCameraPosition", lastCameraPosition);
  f("sizeImg", sizeImg);
}

void ParallaxBackground::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "parallaxPercent", parallaxPercent);
  FieldChecks::NotNegative(out, "sizeImg", sizeImg);
}

void ParallaxBackground::Start() {
  if (!cameraTransform) {
    if (engine::Camera* cam = engine::Camera::main(gameObject().engine()))
      cameraTransform = &cam->transform();
  }
  // Without this, the first frame would count the whole distance from the stored position as
  // movement.
  if (const engine::Transform* cam = cameraTransform.Get()) lastCameraPosition = cam->position();
  if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    const float w = sprite->Bounds().w;
    // A sprite without width leaves the field's value; a `sizeImg` of 0 turns the wrapping off.
    if (w > 0.0f) sizeImg = w;
  }
}

void ParallaxBackground::LateUpdate() {
  const engine::Transform* cam = cameraTransform.Get();
  if (cam == nullptr) return;
  const engine::Vec3 now = cam->position();
  // With a percent of 0.5, a camera step of 4 moves the layer 2.
  const engine::Vec3 d = now - lastCameraPosition;
  engine::Transform& t = transform();
  engine::Vec3 p = t.position() + engine::Vec3{d.x * parallaxPercent.x, d.y * parallaxPercent.y, 0.0f};
  lastCameraPosition = now;
  // One width per frame at most: a camera that jumped further catches up over the next frames.
  if (sizeImg > 0.0f) {
    // With width 20, camera at 31 and layer at 20, `ahead` is 11, over 10, so the layer jumps to
    // 40.
    const float ahead = now.x - p.x;
    if (ahead > sizeImg * 0.5f)
      p.x += sizeImg;
    else if (ahead < -sizeImg * 0.5f)
      p.x -= sizeImg;
  }
  t.SetPosition(p);
}

}  // namespace game
