#pragma once
/// How big the numbers of the world may be. Box2D and the renderer work in floats: a value
/// that is a finite double can still be an infinite float (1e39), and far from the origin
/// a float cannot tell points a centimetre apart. Data is checked against these bounds
/// where it is read, so an out-of-range value is an error naming its field, never a
/// Box2D assertion or an overflowing pixel cast.

namespace engine {

/// Largest |x| or |y| of a world point, world units. A float still resolves 8 mm here,
/// finer than Box2D's 1 cm point spacing rule needs.
constexpr float kMaxWorldCoordinate = 1e5f;

/// Largest width or height of a shape or a map, world units.
constexpr float kMaxWorldSize = 1e5f;

/// Smallest non-zero width or height of a shape, world units (Box2D's slop is 5 mm).
constexpr float kMinWorldSize = 0.01f;

/// Largest |value| of any number read into a float field from hand-written data
/// (templates, scenes, levels, settings): a sane speed, size, time or factor is far below.
constexpr double kMaxDataMagnitude = 1e6;

}  // namespace engine
