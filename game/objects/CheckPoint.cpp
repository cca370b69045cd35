#include "game/objects/CheckPoint.h"

#include "engine/render/FigureRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"
#include "game/play/GameManager.h"

namespace game {

void CheckPoint::Fields(engine::FieldVisitor& f) {
  f("img", img);
  f("soundCheckPoint", soundCheckPoint);
}

void CheckPoint::Awake() { Extentions::SetActive(img, false); }
void CheckPoint::OnDestroy() { Extentions::KillTween(tween); }

void CheckPoint::TriggerBall(Ball&) {
  // Reached from the first entry, not from the end of the spin: a second entry during the
  // spin must not move the revive point back here.
  if (m_reached) return;
  m_reached = true;
  if (GameManager* gm = GameManager::Existing()) gm->CheckPoint = transform().position();
  PlayClip(gameObject().engine(), soundCheckPoint);
  Extentions::KillTween(tween);
  tween =
      engine::Tweens::Rotate(transform(), {0.0f, 720.0f, 0.0f}, kSpinTime, engine::RotateMode::FastBeyond360)
          .SetEase(engine::Ease::InOutQuint)
          .SetLink(gameObject())
          .OnComplete([this] { ShowReached(); });
}

void CheckPoint::ShowReached() {
  Extentions::SetActive(img, true);
  // The flag is the figure's: it goes up and turns green, so no grey flag stays beside it.
  engine::FigureRenderer* fig = GetComponent<engine::FigureRenderer>();
  if (fig == nullptr || fig->SetAnimation(0, kReachClip, false) == nullptr) return;
  engine::Ref<engine::FigureRenderer> ref(fig);
  if (engine::TrackEntry* e = fig->current(0))
    e->onComplete = [ref] {
      if (engine::FigureRenderer* f = ref.Get()) f->SetAnimation(0, kReachedClip, true);
    };
}

}  // namespace game
