#pragma once
/// A state selector: shows some or all of a list of prepared variants and hides the rest.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class DisplayObjects : public engine::Component {
 public:
  /// The variants, indexed from 0.
  std::vector<engine::Ref<engine::GameObject>> lstObj;

  void Fields(engine::FieldVisitor& f) override { f("lstObj", lstObj); }

  /// Shows exactly the listed variants. The single element −1 shows all, −2 hides all;
  /// indexes out of range show nothing.
  void Active(const std::vector<int>& indexs);
  /// `Active({-1})` or `Active({-2})`.
  void ActiveAll(bool active) { Active({active ? -1 : -2}); }
  /// Whether variant `index` is active in the hierarchy (false when there is none).
  bool CheckActiveByIndex(int index) const;
};

}  // namespace game
