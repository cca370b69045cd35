/*
 * Flashes a full-screen image when a boss level starts. RunWarning starts a looping alpha tween,
 * whose completion calls FadeOut, whose completion hides the object. Both stages keep their handle
 * in the same tween field, so a restart or OnDestroy can kill whichever is running.
 */
#include "game/ui/BossWarning.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void BossWarning::Fields(engine::FieldVisitor& f) {
  f("timeLoop", timeLoop);
  f("timeLoopTurn", timeLoopTurn);
  f("soundWarning", soundWarning);
}

void BossWarning::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "timeLoopTurn", timeLoopTurn, "seconds");
  // A loop count of -1 runs endlessly, and then FadeOut would never be reached.
  if (timeLoop < 1) problems.push_back({"timeLoop", "must be 1 or more, got " + std::to_string(timeLoop)});
}

void BossWarning::Awake() { image.Reset(GetComponent<engine::Image>()); }

void BossWarning::OnDestroy() { Extentions::KillTween(tween); }

float BossWarning::Alpha() const {
  const engine::Image* i = image.Get();
  return i ? i->color.a : 0.0f;
}

void BossWarning::SetAlpha(float a) {
  // Writes white along with the alpha, so a tint set on the image does not survive.
  if (engine::Image* i = image.Get()) i->color = {1.0f, 1.0f, 1.0f, a};
}

void BossWarning::RunWarning(bool hasBoss) {
  Extentions::KillTween(tween);
  if (!hasBoss) {
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  SetAlpha(0.0f);
  PlayClip(gameObject().engine(), soundWarning);
  // The tween's callbacks hold a Ref instead of this, so they can tell when the component is gone.
  engine::Ref<BossWarning> self = this;
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [self] { return self ? self->Alpha() : 0.0f; },
              [self](float a) {
                if (BossWarning* w = self.Get()) w->SetAlpha(a);
              },
              1.0f, timeLoopTurn)
              .SetLoops(timeLoop, engine::LoopType::Yoyo)
              .SetLink(gameObject())
              .OnComplete([self] {
                if (BossWarning* w = self.Get()) w->FadeOut();
              });
}

// Starts from the current alpha. After an even timeLoop that is already 0, so the object just
// stays active, unseen, for timeLoopTurn seconds before it hides.
void BossWarning::FadeOut() {
  engine::Ref<BossWarning> self = this;
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [self] { return self ? self->Alpha() : 0.0f; },
              [self](float a) {
                if (BossWarning* w = self.Get()) w->SetAlpha(a);
              },
              0.0f, timeLoopTurn)
              .SetLink(gameObject())
              .OnComplete([self] {
                if (BossWarning* w = self.Get()) w->gameObject().SetActive(false);
              });
}

}  // namespace game
