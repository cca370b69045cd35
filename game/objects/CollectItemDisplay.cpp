/*
 * Flies one icon from its start to a counter and reports the landing. Move and MoveUI both set up
 * through Launch; MoveUI adds a scatter tween before Approach, and Land ends either path. The
 * single `tween` handle holds whichever stage is running, so killing it stops the flight. Land
 * empties the per-flight state and gives the icon back to its controller for reuse.
 */
#include "game/objects/CollectItemDisplay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemData.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/CollectItemController.h"

namespace game {

namespace {
// An object without a RectTransform is moved in world space instead, keeping its z.
void SetCanvasPosition(engine::Transform& t, engine::Vec2 p) {
  if (auto* rt = t.gameObject().GetComponent<engine::RectTransform>())
    rt->SetCanvasPosition(p);
  else
    t.SetPosition({p.x, p.y, t.position().z});
}
engine::Vec2 CanvasPosition(engine::Transform& t) {
  if (auto* rt = t.gameObject().GetComponent<engine::RectTransform>()) return rt->CanvasPosition();
  return t.position().xy();
}
}  // namespace

void CollectItemDisplay::Init(CollectItemController& owner) { controller.Reset(&owner); }

void CollectItemDisplay::SetItemDisplay(const ItemData* itemData) {
  if (itemData == nullptr || itemData->icon.empty()) return;
  if (engine::Image* img = image.Get()) img->sprite = itemData->icon;
}

// Range leaves out its upper bound, so Range(0, 2) is a coin toss for the sign. Draws of 55,
// minus, 80, plus give (-55, 80, 0). No axis moves less than 40, so the scatter is always visible.
engine::Vec3 CollectItemDisplay::GetRandomVector() {
  engine::Random& r = gameObject().engine().random();
  const int a = r.Range(40, 100);
  const int sx = r.Range(0, 2) == 0 ? -1 : 1;
  const int b = r.Range(40, 100);
  const int sy = r.Range(0, 2) == 0 ? -1 : 1;
  return {static_cast<float>(sx * a), static_cast<float>(sy * b), 0.0f};
}

// Refreshes the cached point while the counter lives and otherwise returns the last one seen.
engine::Vec2 CollectItemDisplay::TargetPoint() {
  if (engine::RectTransform* t = m_target.Get()) m_lastTarget = t->CanvasPosition();
  return m_lastTarget;
}

void CollectItemDisplay::Launch(const ItemData* itemData, engine::Vec2 startCanvas,
                                engine::RectTransform* target, std::function<void()> callBack) {
  tween.Kill();
  SetItemDisplay(itemData);
  m_target.Reset(target);
  // The start is the fallback: with a null target the cached point stays there and the icon lands
  // in place. With a live counter the next call overwrites it.
  m_lastTarget = startCanvas;
  TargetPoint();
  m_callBack = std::move(callBack);
  SetCanvasPosition(transform(), startCanvas);
}

void CollectItemDisplay::Move(const ItemData* itemData, engine::Vec2 startCanvas,
                              engine::RectTransform* target, std::function<void()> callBack) {
  Launch(itemData, startCanvas, target, std::move(callBack));
  Approach();
}

void CollectItemDisplay::MoveUI(const ItemData* itemData, engine::Vec2 startCanvas,
                                engine::RectTransform* target, std::function<void()> callBack) {
  Launch(itemData, startCanvas, target, std::move(callBack));
  // Read after Launch has placed the icon, so the offset is taken from the new start and not from
  // where the last flight ended.
  const engine::Vec3 to = transform().localPosition() + GetRandomVector();
  engine::Ref<CollectItemDisplay> self(this);
  tween = engine::Tweens::MoveLocal(transform(), to, kScatterTime).OnComplete([self] {
    if (CollectItemDisplay* d = self.Get()) d->Approach();
  });
}

// Tweens a progress value from 0 to 1, not a position, so each step can aim at the counter's
// current place. From (0, 0) towards (100, 0), p = 0.5 gives (50, 0); if the counter has moved to
// (200, 0) by p = 0.75, the icon is at (150, 0).
void CollectItemDisplay::Approach() {
  m_from = CanvasPosition(transform());
  m_progress = 0.0f;
  engine::Ref<CollectItemDisplay> self(this);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [self] { return self ? self->m_progress : 1.0f; },
              [self](float p) {
                CollectItemDisplay* d = self.Get();
                if (d == nullptr) return;
                d->m_progress = p;
                const engine::Vec2 to = d->TargetPoint();
                SetCanvasPosition(d->transform(), d->m_from + (to - d->m_from) * p);
              },
              1.0f, timeTarget)
              .SetEase(engine::Ease::Linear)
              .SetLink(gameObject())
              .OnComplete([self] {
                if (CollectItemDisplay* d = self.Get()) d->Land();
              });
}

void CollectItemDisplay::Land() {
  if (engine::RectTransform* t = m_target.Get())
    if (auto* reaction = t->gameObject().GetComponent<CollecItemTarget>()) reaction->GetItemCollection();
  // Moved to a local before the icon is switched off, because OnDisable clears m_callBack and the
  // earner would never be called.
  std::function<void()> cb = std::move(m_callBack);
  m_callBack = nullptr;
  m_target.Reset();
  gameObject().SetActive(false);
  if (CollectItemController* c = controller.Get()) c->GiveBack(*this);
  // Runs last, when the icon is already back in the queue, so a callback that starts another
  // flight can reuse it.
  if (cb) cb();
}

// A normal landing passes through here too, but Land has emptied the callback and target by then.
void CollectItemDisplay::OnDisable() {
  // Hidden with its overlay (a scene change): the flight ends there, uncredited.
  tween.Kill();
  m_callBack = nullptr;
  m_target.Reset();
}

}  // namespace game
