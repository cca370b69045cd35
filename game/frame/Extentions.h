#pragma once
/// Small helpers shared by many components: tweens, objects, sequences, texts and the
/// direction rules. `Extentions` is a namespace: its item helpers live beside the items
/// (game/data/ItemExtentions.h).

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

/// A side of an object, shared by the ball's probes and every contact-side test.
enum class Direct : std::int32_t { None = 0, Top = 1, Bottom = 2, Right = 3, Left = 4 };

namespace Extentions {

/// Kills the tween if it exists and is playing; otherwise nothing.
void KillTween(engine::TweenHandle& tween);
/// Sets the object's active flag when the object exists.
void SetActive(engine::GameObject* object, bool active);
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  SetActive(object.Get(), active);
}
/// Sets the image's sprite when the image exists and the sprite is not empty.
void SetSprite(engine::Image* image, const engine::AssetPath& sprite);
inline void SetSprite(engine::Image* image, std::string_view sprite) {
  SetSprite(image, engine::AssetPath{std::string(sprite)});
}
/// Sets the label's text when the label exists and the content is not empty.
void SetText(engine::Text* text, std::string_view content);

/// The element at `index`, walking the sequence in order; −1 is the last element; an
/// index below −1 or at or beyond the count gives null.
template <class Seq>
auto GetObjByIndex(Seq& sequence, int index) -> decltype(&*std::begin(sequence)) {
  const auto count = static_cast<long long>(std::distance(std::begin(sequence), std::end(sequence)));
  if (index == -1) index = static_cast<int>(count - 1);
  if (index < 0 || index >= count) return nullptr;
  auto it = std::begin(sequence);
  for (int i = 0; i < index; ++i) ++it;
  return &*it;
}

/// The midpoint of two points.
inline engine::Vec2 GetPointCenter(engine::Vec2 pointI, engine::Vec2 pointII) {
  return (pointI + pointII) * 0.5f;
}

/// "mm:ss", each part at least two digits (307 → "05:07", 6000 → "100:00"); a negative
/// time reads as zero.
std::string GetLocaline(int timeSecend);

/// Unit vector of a side in world space; `None` and unknown values give (0, 0).
engine::Vec2 GetVecterDirect(Direct direct);
/// On which side of `center` the point `posColl` lies: `Bottom` when within `topbotton`
/// degrees of straight down, else `Top` within `topbotton` of straight up, else `Right`
/// within `leftright` of straight right, else `Left`. Bounds are inclusive and tested in
/// that order; a point on the centre itself counts as `Bottom` (a zero vector is 0
/// degrees from every direction).
Direct GetDirectionCollider(engine::Vec2 center, engine::Vec2 posColl, float topbotton, float leftright);
/// Seconds a move from `a` to `b` takes at `speed` world units per second: the 2D distance
/// divided by the speed. A speed of 0 or less, or one that is not finite, gives 0 (the move
/// is instant); level data with such a speed is refused when it is loaded.
float GetTimeBySpeed(engine::Vec2 a, engine::Vec2 b, float speed);
/// Angle between two vectors in degrees, 0..180 (0 when either is zero).
float AngleBetween(engine::Vec2 a, engine::Vec2 b);
/// Slack on the inclusive angle bounds, degrees: a point built at exactly 45 degrees
/// reads 45.000004 after normalising in floats.
inline constexpr float kAngleSlackDeg = 1e-3f;
}  // namespace Extentions

}  // namespace game

template <>
struct engine::EnumNames<game::Direct> {
  static constexpr std::array<std::pair<game::Direct, std::string_view>, 5> names{
      {{game::Direct::None, "None"},
       {game::Direct::Top, "Top"},
       {game::Direct::Bottom, "Bottom"},
       {game::Direct::Right, "Right"},
       {game::Direct::Left, "Left"}}};
};
