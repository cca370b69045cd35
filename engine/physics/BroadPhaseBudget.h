#pragma once
/// How many shapes Box2D's broad-phase can take. Each physics step it gathers the pairs of
/// proxies (one per shape child: a chain has one per edge) whose fattened boxes overlap
/// into one buffer. That buffer grows by half each time, and its size in bytes is an
/// `int32`: past 262,343,953 pairs the size wraps, the allocation asks for about 2^64 bytes
/// and the step crashes. Its tree of proxies is sized the same way (at most 16,777,216
/// proxies). Box2D checks neither, so whoever makes many shapes at once (the level loader)
/// counts first.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;

/// The most proxy pairs one step may gather (Box2D 2.4's pair buffer).
std::int64_t MaxBroadPhasePairs();
/// The most proxies the broad-phase tree holds.
std::int64_t MaxBroadPhaseProxies();

/// An axis-aligned box, world units: min and max corners.
struct Box2 {
  Vec2 min, max;
};

/// The number of pairs of `boxes` that overlap (touching counts, as in Box2D), counting
/// stops just past `stopAfter`. Sorts `boxes`.
std::int64_t CountOverlappingPairs(std::vector<Box2>& boxes, std::int64_t stopAfter);

struct BroadPhaseLoad {
  std::int64_t proxies = 0;
  /// Overlapping pairs of proxy boxes: at least what the next step gathers. Counting stops
  /// just past `MaxBroadPhasePairs()`.
  std::int64_t pairs = 0;
  bool fits() const { return proxies <= MaxBroadPhaseProxies() && pairs <= MaxBroadPhasePairs(); }
};

/// Counts the proxies of `world` and their overlapping pairs (the boxes Box2D keeps).
BroadPhaseLoad MeasureBroadPhase(PhysicsWorld& world);

}  // namespace engine
