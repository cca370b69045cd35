#pragma once
/// Binds a label to a localisation term: the label shows the term's translation and
/// follows every language change at once. Hooks on `onTranslate` may edit the translation
/// being produced before it is shown (fill in "{MAP_LEVEL}", append a number).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"

namespace engine {

class Localize : public Component {
 public:
  std::string term;
  /// The label; empty: the `Text` on this object.
  Ref<Text> target;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Sets the term and shows its translation.
  void SetTerm(std::string_view t);
  /// Translates again now (hooks run).
  void OnLocalize();
  /// Called with the translation while it is produced; may change it.
  Signal<std::string&> onTranslate;

 private:
  SubscriptionId m_sub = 0;
};

}  // namespace engine
