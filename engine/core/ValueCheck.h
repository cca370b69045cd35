#pragma once
/// What `Component::CheckValues` reports to: values the field reader accepts but the
/// component cannot run with, such as a speed of 0 that would make a move take for ever, a
/// negative wait or a number that is not finite. Each problem names the field as `Fields`
/// declares it ("speed", "direction") and says what it must be; loaders put the component's
/// type in front ("MovePointSwitch.speed") and refuse the document, as for a bad field.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class ValueCheck {
 public:
  virtual ~ValueCheck() = default;
  /// One problem with `field`; `message` says what the value must be.
  virtual void Problem(std::string_view field, std::string message) = 0;

  /// A duration or a speed a duration is divided by: finite and above 0.
  void Positive(std::string_view field, float value);
  /// A wait or a length that may be 0: finite and at least 0.
  void NotNegative(std::string_view field, float value);
  /// Any number: finite (not NaN, not infinite).
  void Finite(std::string_view field, float value);
  void Finite(std::string_view field, Vec2 value);
  void Finite(std::string_view field, Vec3 value);
};

}  // namespace engine
