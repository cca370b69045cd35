#pragma once
/// Shows the advertising banner while its page is open. Every open page that carries one
/// holds the banner: the first holder shows it and the last to close hides it, so closing a
/// page opened over another (the language page over the settings) leaves it up.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace engine {
class Engine;
}

namespace game {

class PageBanner : public engine::Component {
 public:
  void Fields(engine::FieldVisitor&) override {}
  void OnEnable() override;
  void OnDisable() override;

  /// Open pages of `engine` that hold the banner.
  static int Holders(engine::Engine& engine);

 private:
  bool m_holding = false;
};

}  // namespace game
