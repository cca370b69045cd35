/*
 * Shows the demo notice from a click or a delayed call, both through `ShowIt`, which does nothing
 * without a `TextNotify`.
 */
#include "game/ui/NoticeDemo.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/frame/Extentions.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
void ShowIt() {
  if (TextNotify* n = TextNotify::Instance()) n->ShowDemo();
}
}  // namespace

void NoticeDemo::Fields(engine::FieldVisitor& f) {
  f("button", button);
  f("delay", delay);
}

void NoticeDemo::Start() {
  if (engine::Button* b = button.Get()) m_click = b->onClick.Subscribe([] { ShowIt(); });
  // A delay of 0 still schedules a notice; a negative one leaves `m_wait` unset.
  if (delay >= 0.0f)
    m_wait = engine::Tweens::DelayedCall(
                 gameObject().engine(), delay, [] { ShowIt(); }, true)
                 .SetLink(gameObject());
}

void NoticeDemo::OnDestroy() {
  // Ends a wait still pending, so no notice follows the component's destruction.
  Extentions::KillTween(m_wait);
  if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(m_click);
}

}  // namespace game
