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
};

}  // namespace game
