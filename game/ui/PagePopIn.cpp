/*
 * Pops a panel up when its page is enabled and restores it when disabled. There is no closing
 * animation: the page is already inactive when the close sound is requested.
 */
#include "game/ui/PagePopIn.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"

namespace game {

void PagePopIn::Fields(engine::FieldVisitor& f) {
  f("panel", panel);
  f("fromScale", fromScale);
  f("time", time);
  f("openClip", openClip);
  f("closeClip", closeClip);
}

void PagePopIn::OnEnable() {
  engine::Transform& t = panel ? *panel.Get() : transform();
  // The old tween goes first, or it would keep writing to the scale set next.
  Extentions::KillTween(tween);
  t.SetLocalScale({fromScale, fromScale, 1.0f});
  tween = engine::Tweens::Scale(t, engine::Vec3{1.0f, 1.0f, 1.0f}, time)
              .SetEase(engine::Ease::OutBack)
              .SetUpdate(true);
  PlayClip(gameObject().engine(), openClip);
}

void PagePopIn::OnDisable() {
  Extentions::KillTween(tween);
  engine::Transform& t = panel ? *panel.Get() : transform();
  // A pop cut short would otherwise leave the panel at an in-between scale.
  t.SetLocalScale({1.0f, 1.0f, 1.0f});
  // A scene that goes takes its pages with it: no sound for that.
  if (!gameObject().IsDestroyRequested()) PlayClip(gameObject().engine(), closeClip);
}

void PagePopIn::OnDestroy() { Extentions::KillTween(tween); }

}  // namespace game
