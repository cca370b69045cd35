#include "game/ui/ScrollViewSp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void ScrollViewSp::Fields(engine::FieldVisitor& f) {
  engine::ScrollRect::Fields(f);
  f("rangeChange", rangeChange);
}

void ScrollViewSp::OnDisable() { Extentions::KillTween(tween); }
void ScrollViewSp::OnDestroy() { Extentions::KillTween(tween); }

bool ScrollViewSp::UpdateInfo() {
  engine::RectTransform* c = content.Get();
  if (c == nullptr || c->transform().children().empty()) {
    amountPage = 0;
    return false;
  }
  const auto* child = c->transform().children().front()->gameObject().GetComponent<engine::RectTransform>();
  rectContent = c->rect();
  rectChild = child ? child->rect() : engine::Rect{};
  if (rectChild.w <= 0.0f) {
    amountPage = 0;
    return false;
  }
  amountPage = static_cast<int>(std::ceil(rectContent.w / rectChild.w));
  // The last page whose start the content can scroll to (the view shows several pages).
  const float range = std::max(0.0f, rectContent.w - ViewBounds().w);
  m_lastPage = std::min(amountPage - 1, static_cast<int>(std::ceil(range / rectChild.w - 1e-3f)));
  const engine::Vec3 p = c->transform().localPosition();
  // Pages are counted from the view's left edge, wherever the content's origin lies.
  const float scrolled = ViewBounds().x - ContentBounds().x;
  curPage = std::clamp(static_cast<int>(std::lround(scrolled / rectChild.w)), 0, std::max(0, m_lastPage));
  curLocalPos = {PageX(curPage), p.y};
  c->transform().SetLocalPosition({curLocalPos.x, curLocalPos.y, p.z});
  return true;
}

float ScrollViewSp::PageX(int page) const {
  const engine::Rect view = ViewBounds();
  const engine::Rect cr = content ? content->rect() : engine::Rect{};
  // The content's left edge may go from the view's left edge to where its right edge meets
  // the view's right edge; the local x is that edge less the rect's own offset.
  const float maxLeft = view.x;
  const float minLeft = std::min(maxLeft, view.x + view.w - cr.w);
  const float left = std::clamp(view.x - rectChild.w * static_cast<float>(page), minLeft, maxLeft);
  return left - cr.x;
}

void ScrollViewSp::OnBeginDrag(const engine::PointerEvent& e) {
  engine::ScrollRect::OnBeginDrag(e);
  engine::Log::Info("Down");
  Extentions::KillTween(tween);
  // From where the finger went down: the drag began only after it had moved a little.
  startPoint = e.pressPosition;
  UpdateInfo();
}

void ScrollViewSp::OnEndDrag(const engine::PointerEvent& e) {
  engine::ScrollRect::OnEndDrag(e);
  engine::Log::Info("Up");
  endPoint = e.position;
  vectorChange = endPoint - startPoint;
  if (amountPage <= 0) return;  // nothing to page
  StopMovement();               // the snap replaces the glide
  if (vectorChange.x > rangeChange) {
    engine::Log::Info("Move Right");
    if (curPage > 0) --curPage;
  } else if (vectorChange.x < -rangeChange) {
    engine::Log::Info("Move Left");
    if (curPage < m_lastPage) ++curPage;
  } else {
    engine::Log::Info("stand still");
  }
  MovePage(curPage);
}

void ScrollViewSp::MovePage(int page) {
  engine::RectTransform* c = content.Get();
  if (c == nullptr) return;
  const engine::Vec3 p = c->transform().localPosition();
  curLocalPos = {amountPage > 0 ? PageX(page) : 0.0f, p.y};
  Extentions::KillTween(tween);
  tween = engine::Tweens::MoveLocal(c->transform(), {curLocalPos.x, curLocalPos.y, p.z}, kSnapTime)
              .SetUpdate(true);
}

}  // namespace game
