#include "engine/physics/BroadPhaseBudget.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <limits>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Box2D 2.4 starts the pair buffer at 16 and grows it to c + c / 2 when full, allocating
// c * sizeof(b2Pair) bytes as an int32; the last size that fits is the limit.
constexpr std::int64_t PairLimit() {
  std::int64_t cap = 16;
  for (;;) {
    const std::int64_t next = cap + (cap >> 1);
    if (next * static_cast<std::int64_t>(sizeof(b2Pair)) > kInt32Max) return cap;
    cap = next;
  }
}

// The tree starts with 16 nodes and doubles; n proxies take 2n - 1 nodes.
constexpr std::int64_t ProxyLimit() {
  std::int64_t cap = 16;
  while (2 * cap * static_cast<std::int64_t>(sizeof(b2TreeNode)) <= kInt32Max) cap *= 2;
  return cap / 2;
}

static_assert(PairLimit() == 262343953, "the pair buffer of Box2D 2.4.1");

/// Collects every proxy's fat box through the broad-phase's own query.
struct ProxyBoxes {
  const b2BroadPhase* broadPhase;
  std::vector<Box2>* out;
  bool QueryCallback(int32 proxyId) {
    const b2AABB& b = broadPhase->GetFatAABB(proxyId);
    out->push_back({{b.lowerBound.x, b.lowerBound.y}, {b.upperBound.x, b.upperBound.y}});
    return true;
  }
};

}  // namespace

std::int64_t MaxBroadPhasePairs() { return PairLimit(); }
std::int64_t MaxBroadPhaseProxies() { return ProxyLimit(); }

std::int64_t CountOverlappingPairs(std::vector<Box2>& boxes, std::int64_t stopAfter) {
  std::sort(boxes.begin(), boxes.end(), [](const Box2& a, const Box2& b) { return a.min.x < b.min.x; });
  std::int64_t pairs = 0;
  const std::size_t n = boxes.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Box2 a = boxes[i];
    // Sorted by left edge: every box starting at or before a's right edge overlaps in x.
    for (std::size_t j = i + 1; j < n && boxes[j].min.x <= a.max.x; ++j) {
      const Box2& b = boxes[j];
      if (b.min.y <= a.max.y && a.min.y <= b.max.y && ++pairs > stopAfter) return pairs;
    }
  }
  return pairs;
}

BroadPhaseLoad MeasureBroadPhase(PhysicsWorld& world) {
  const b2BroadPhase& bp = world.box2d()->GetContactManager().m_broadPhase;
  BroadPhaseLoad load;
  load.proxies = bp.GetProxyCount();
  std::vector<Box2> boxes;
  boxes.reserve(static_cast<std::size_t>(load.proxies));
  ProxyBoxes collect{&bp, &boxes};
  b2AABB everywhere;
  everywhere.lowerBound.Set(-FLT_MAX, -FLT_MAX);
  everywhere.upperBound.Set(FLT_MAX, FLT_MAX);
  bp.Query(&collect, everywhere);
  load.pairs = CountOverlappingPairs(boxes, MaxBroadPhasePairs());
  return load;
}

}  // namespace engine
