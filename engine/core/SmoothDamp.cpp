#include "engine/core/SmoothDamp.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kMinSmoothTime = 0.0001f;

// A cheap stand-in for exp(-x): close for a frame's step, and never negative for long ones,
// so the spring stays stable.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = Decay(omega * deltaTime);
  // A far target is brought closer first, so the spring never asks for more than maxSpeed.
  const float reach = std::max(0.0f, maxSpeed) * smoothTime;
  const float offset = Clamp(current - target, -reach, reach);
  const float aim = current - offset;
  const float push = (velocity + omega * offset) * deltaTime;
  velocity = (velocity - omega * push) * k;
  float next = aim + (offset + push) * k;
  // Landing beyond the real target: stop on it.
  if ((target - current > 0.0f) == (next > target)) {
    next = target;
    velocity = 0.0f;
  }
  return next;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float k = Decay(omega * deltaTime);
  const float reach = std::max(0.0f, maxSpeed) * smoothTime;
  Vec2 offset = current - target;
  const float length = offset.Length();
  if (length > reach) offset = offset * (reach / length);
  const Vec2 aim = current - offset;
  const Vec2 push = (velocity + offset * omega) * deltaTime;
  velocity = (velocity - push * omega) * k;
  Vec2 next = aim + (offset + push) * k;
  if (Vec2::Dot(target - current, next - target) > 0.0f) {
    next = target;
    velocity = {};
  }
  return next;
}

}  // namespace engine
