#pragma once
/// Base of every screen and pop-up. A page refreshes its content in `Show`; the page system
/// calls it after activating the page. A plain `PageBase` is a page with nothing to refresh.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class PageBase : public engine::Component {
 public:
  void Fields(engine::FieldVisitor&) override {}
  /// Empty; the page system never calls it.
  virtual void Init() {}
  /// Empty; a page overrides it to refresh what it shows.
  virtual void Show() {}
  /// The Back key (Escape, the phone's Back) while this page is the top one of its scene.
  /// True when the page handled it itself (a page whose close does more than hide it, or that
  /// may not close now); false lets the page system close it as a close button would: the
  /// page hides, and the home page shows again if a full-screen page had hidden it.
  virtual bool OnBackKey() { return false; }
};

}  // namespace game
