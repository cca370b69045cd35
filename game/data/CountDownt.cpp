/*
 * Counts down with a tween as long as the seconds left, turning its elapsed time into whole
 * seconds. Run replaces a countdown already under way. The callbacks capture this, so the tween is
 * linked to the component and killed in OnDestroy.
 */
#include "game/data/CountDownt.h"

#include <cmath>
#include <memory>

#include "engine/tween/Tweens.h"
#include "game/data/DateText.h"
#include "game/frame/Extentions.h"

namespace game {

namespace {
// A tween with no value of its own: the countdown reads its elapsed time.
class CountTween final : public engine::Tween {
 public:
  explicit CountTween(float seconds) : Tween(seconds) {}

 protected:
  void Apply(float) override {}
};
}  // namespace

void CountDownt::Run(engine::DateTime target, std::function<void(Span)> update,
                     std::function<void()> finish) {
  timeTarget = target;
  actionUpdate = std::move(update);
  actionFinish = std::move(finish);
  Extentions::KillTween(tween);

  const std::int64_t left = target.ToSeconds() - DateText::Now(gameObject().engine()).ToSeconds();
  const std::int64_t start = left > 0 ? left : 0;
  auto t = std::make_shared<CountTween>(static_cast<float>(start));
  t->ease = engine::Ease::Linear;
  // A raw pointer, because a shared one captured in the tween's own callback would keep the tween
  // alive.
  CountTween* raw = t.get();
  tween = engine::Tweens::Add(gameObject().engine(), std::move(t));
  tween.SetUpdate(true).SetLink(*this);
  tween.OnUpdate([this, raw, start] {
    // The small addition absorbs rounding: 2.9999995 s counts as 3, so a start of 10 shows 7.
    const auto passed = static_cast<std::int64_t>(std::floor(raw->elapsed() + 1e-6));
    const std::int64_t v = start - passed > 0 ? start - passed : 0;
    if (actionUpdate) actionUpdate(Span(v));
  });
  tween.OnComplete([this] {
    if (actionFinish) actionFinish();
  });
}

void CountDownt::Stop(bool ActionFinish) {
  if (!tween.IsPlaying()) return;
  tween.Kill(ActionFinish);
}

void CountDownt::OnDestroy() { Extentions::KillTween(tween); }

}  // namespace game
