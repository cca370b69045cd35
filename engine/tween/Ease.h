#pragma once
/// Named easing curves: f(0) = 0, f(1) = 1, t in [0, 1]. The Penner set comes from tweeny.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  /// On, off, on again: sin^2(1.5 pi t). A blink that ends on the target value.
  Flash,
};

/// Default ease of a new tween.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
/// "OutQuad" -> Ease::OutQuad. Returns false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace engine
