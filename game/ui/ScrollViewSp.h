#pragma once
/// A scroll view that snaps to whole pages: it drags like any scroll view, and when the
/// finger lifts it settles (in 0.5 s) on the page it started on, or on the next or previous
/// page when the drag went further than `rangeChange` canvas units (measured from where the
/// finger went down). A page is as wide as the content's first child. The snap never leaves
/// the content's scroll range (the last page is where the content's end meets the view's),
/// and a view with no content or no child does nothing.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace game {

class ScrollViewSp : public engine::ScrollRect {
 public:
  /// Seconds of the snap.
  static constexpr float kSnapTime = 0.5f;

  /// Horizontal drag, canvas units, that turns a page.
  float rangeChange = 120.0f;
  engine::Vec2 startPoint{};
  engine::Vec2 endPoint{};
  engine::Vec2 vectorChange{};
  /// Where the content was last placed (local position).
  engine::Vec2 curLocalPos{};
  engine::Rect rectContent{};
  engine::Rect rectChild{};
  int amountPage = 0;
  int curPage = 0;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

  /// Reads the content and its first child, counts the pages and puts the content on the
  /// nearest page at once. False when there is nothing to page.
  bool UpdateInfo();
  /// Slides the content to `page` (kept inside the scroll range).
  void MovePage(int page);

 private:
  /// The content's local x that shows `page`, inside the scroll range.
  float PageX(int page) const;
  int m_lastPage = 0;
};

}  // namespace game
