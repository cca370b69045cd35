#pragma once
/// Smooth following for cameras, carried objects and anything that chases a moving point:
/// a critically damped spring. It eases in on the target without ringing, trails a moving
/// target by about `smoothTime` seconds and takes nearly the same path at any frame rate.

#include "engine/core/Math.h"

namespace engine {

/// One step of `current` towards `target` (units). `velocity` (units per second) is the
/// follower's state: keep one per follower, start it at 0, and pass it back every step.
/// `smoothTime` (seconds) sets the pace: the lag behind a moving target; reaching a still
/// one takes a few times it. Values under 0.0001 count as 0.0001. `maxSpeed` (units per
/// second; infinity for none) caps how fast the follower goes; at 0 it heads nowhere (a
/// moving follower coasts to rest). `deltaTime` (seconds) is the step; 0 or less changes
/// nothing. The follower never passes the target: a step that would land beyond it lands on
/// it and ends with zero velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

/// The same on the plane: `maxSpeed` caps the length of the motion, and "beyond the target"
/// means past the line through the target square to the way from `current`.
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace engine
