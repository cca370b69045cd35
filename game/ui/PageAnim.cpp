/*
 * Animates a page's panel scale and shade alpha with one tween at a time. Enabling starts the way
 * in, `Close` replaces it with the way out, and the completion callback deactivates the page.
 * Disabling puts scale, alpha and the closing flag back, whichever way the page went.
 */
#include "game/ui/PageAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"

namespace game {

void PageAnim::Fields(engine::FieldVisitor& f) {
  f("panel", panel);
  f("dimmer", dimmer);
  f("fromScale", fromScale);
  f("soundOpen", soundOpen);
  f("soundClose", soundClose);
}

void PageAnim::Awake() {
  // Read here because `OnEnable` sets the shade's alpha to 0; reading it later could take a faded
  // value as the full one.
  if (engine::Graphic* g = dimmer.Get()) m_dimAlpha = g->color.a;
}

engine::Transform& PageAnim::Panel() { return panel ? *panel.Get() : transform(); }

void PageAnim::Play(const std::string& clip) {
  if (clip.empty()) return;
  if (SoundManager* s = SoundManager::Existing()) s->PlaySound(clip, false);
}

void PageAnim::OnEnable() {
  m_closing = false;
  Extentions::KillTween(tween);
  engine::Transform& p = Panel();
  p.SetLocalScale({fromScale, fromScale, 1});
  engine::Ref<engine::Graphic> dim = dimmer;
  const float alpha = m_dimAlpha;
  if (engine::Graphic* g = dim.Get()) g->color.a = 0;
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [] { return 0.0f; },
              [this, dim, alpha](float e) {
                // OutBack overshoots: from 0.85, an `e` of 1.1 gives 1.015, so the panel briefly
                // exceeds full size. The alpha below is capped at its full value instead.
                const float s = fromScale + (1.0f - fromScale) * e;
                Panel().SetLocalScale({s, s, 1});
                if (engine::Graphic* g = dim.Get()) g->color.a = alpha * std::min(1.0f, e);
              },
              1.0f, kIn)
              .SetEase(engine::Ease::OutBack)
              .SetUpdate(true)
              .SetLink(gameObject());
  Play(soundOpen);
}

void PageAnim::OnDisable() {
  Extentions::KillTween(tween);
  Panel().SetLocalScale({1, 1, 1});
  if (engine::Graphic* g = dimmer.Get()) g->color.a = m_dimAlpha;
  m_closing = false;
}

void PageAnim::OnDestroy() { Extentions::KillTween(tween); }

void PageAnim::Close(engine::GameObject* page, std::function<void()> then) {
  engine::GameObject& target = page ? *page : gameObject();
  // This early return also drops `then`; a second call while closing does not queue its callback.
  if (!target.activeInHierarchy() || m_closing) return;
  m_closing = true;
  Extentions::KillTween(tween);
  Play(soundClose);
  engine::Ref<engine::Graphic> dim = dimmer;
  const float alpha = m_dimAlpha;
  // Starts from the current scale, so closing during the opening does not make the panel jump:
  // from 0.9 towards 0.85, halfway is 0.875.
  const float from = Panel().localScale().x;
  engine::Ref<engine::GameObject> targetRef(&target);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [] { return 0.0f; },
              [this, dim, alpha, from](float e) {
                const float s = from + (fromScale - from) * e;
                Panel().SetLocalScale({s, s, 1});
                if (engine::Graphic* g = dim.Get()) g->color.a = alpha * (1.0f - e);
              },
              1.0f, kOut)
              .SetEase(engine::Ease::InQuad)
              .SetUpdate(true)
              .SetLink(gameObject())
              .OnComplete([targetRef, then = std::move(then)] {
                // The page is deactivated before `then` runs, so the callback finds it hidden. If
                // the page is already gone, `then` still runs.
                if (engine::GameObject* go = targetRef.Get()) go->SetActive(false);
                if (then) then();
              });
}

void PageAnim::ClosePage(engine::GameObject& page, std::function<void()> then) {
  // An inactive page skips the animation, as `Close` would return without running `then`; below,
  // it runs at once.
  if (PageAnim* anim = page.GetComponent<PageAnim>(); anim && page.activeInHierarchy()) {
    anim->Close(&page, std::move(then));
    return;
  }
  page.SetActive(false);
  if (then) then();
}

}  // namespace game
