/*
 * Stateless helpers that turn missing or unusable input into a no-op, a zero or a fallback value.
 * The angle code serves the side test: GetDirectionCollider normalises the offset and measures it
 * with AngleBetween against one axis after another, with Left as the remainder.
 */
#include "game/frame/Extentions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void Extentions::KillTween(engine::TweenHandle& tween) {
  if (tween.IsPlaying()) tween.Kill();
}

void Extentions::SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void Extentions::SetSprite(engine::Image* image, const engine::AssetPath& sprite) {
  if (image && !sprite.empty()) image->sprite = sprite;
}

void Extentions::SetText(engine::Text* text, std::string_view content) {
  if (text && !content.empty()) text->text = std::string(content);
}

std::string Extentions::GetLocaline(int timeSecend) {
  if (timeSecend < 0) timeSecend = 0;
  char buf[32];
  // The largest int gives "35791394:07", so 32 bytes hold any result.
  std::snprintf(buf, sizeof buf, "%02d:%02d", timeSecend / 60, timeSecend % 60);
  return buf;
}

engine::Vec2 Extentions::GetVecterDirect(Direct direct) {
  switch (direct) {
    case Direct::Top:
      return {0.0f, 1.0f};
    case Direct::Bottom:
      return {0.0f, -1.0f};
    case Direct::Right:
      return {1.0f, 0.0f};
    case Direct::Left:
      return {-1.0f, 0.0f};
    default:
      return {0.0f, 0.0f};
  }
}

float Extentions::AngleBetween(engine::Vec2 a, engine::Vec2 b) {
  const float denom = std::sqrt(a.LengthSquared() * b.LengthSquared());
  // Written as a negation so that a NaN length also returns 0 and never reaches the division.
  if (!(denom > 1e-15f)) return 0.0f;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  const float c = std::clamp(engine::Vec2::Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * engine::kRadToDeg;
}

Direct Extentions::GetDirectionCollider(engine::Vec2 center, engine::Vec2 posColl, float topbotton,
                                        float leftright) {
  const engine::Vec2 v = (posColl - center).Normalized();
  // With both limits at 45, an offset of (1, -1) is 45 degrees from down and from right; the
  // earlier test makes it Bottom.
  if (AngleBetween(v, {0.0f, -1.0f}) <= topbotton + kAngleSlackDeg) return Direct::Bottom;
  if (AngleBetween(v, {0.0f, 1.0f}) <= topbotton + kAngleSlackDeg) return Direct::Top;
  if (AngleBetween(v, {1.0f, 0.0f}) <= leftright + kAngleSlackDeg) return Direct::Right;
  return Direct::Left;
}

float Extentions::GetTimeBySpeed(engine::Vec2 a, engine::Vec2 b, float speed) {
  if (!(speed > 0.0f) || !std::isfinite(speed)) return 0.0f;
  const float d = (b - a).Length();
  return std::isfinite(d) ? d / speed : 0.0f;
}

}  // namespace game
