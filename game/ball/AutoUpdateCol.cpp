/*
 * Copies the sprite's current bounds into the box collider's size, once per call.
 */
#include "game/ball/AutoUpdateCol.h"

namespace game {

void AutoUpdateCol::AutoReCol() {
  engine::SpriteRenderer* sprite = img.Get();
  engine::BoxCollider2D* box = boxCollider.Get();
  if (sprite == nullptr || box == nullptr) return;
  const engine::Rect r = sprite->Bounds();
  // The negated test also turns away NaN sizes.
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  box->SetSize({r.w, r.h});
}

}  // namespace game
