/*
 * Empties a cover image over a fixed time and then hides it. Calling RunCountDownt again kills the
 * running drain and starts over from full.
 */
#include "game/ui/Btn_Retry.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/frame/Extentions.h"

namespace game {

void Btn_Retry::OnDestroy() { Extentions::KillTween(tween); }

void Btn_Retry::RunCountDownt() {
  engine::Image* cover = objDisable.Get();
  if (cover == nullptr) return;
  Extentions::KillTween(tween);
  cover->gameObject().SetActive(true);
  cover->fillAmount = 1.0f;
  engine::Ref<engine::Image> ref(cover);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ref] { return ref ? ref->fillAmount : 0.0f; },
              [ref](float v) {
                if (engine::Image* i = ref.Get()) i->fillAmount = v;
              },
              0.0f, kDrainTime)
              .SetEase(engine::Ease::Linear)
              .SetLink(cover->gameObject())
              .OnComplete([ref] {
                if (engine::Image* i = ref.Get()) i->gameObject().SetActive(false);
              });
}

}  // namespace game
