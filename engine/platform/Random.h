#pragma once
/// The one seeded random source. Same seed, same sequence, on every machine: the engine maps
/// the raw 32-bit outputs itself instead of using the library's distributions, whose results
/// differ between standard libraries.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : m_gen(seed) {}
  void Seed(std::uint32_t seed) { m_gen.seed(seed); }

  /// Uniform in [0, 1).
  double Value01() { return static_cast<double>(m_gen()) / 4294967296.0; }
  /// Uniform float in [min, max] (inclusive, as games expect for float ranges).
  float Range(float min, float max) {
    return min + static_cast<float>(static_cast<double>(m_gen()) / 4294967295.0) * (max - min);
  }
  /// Uniform integer in [min, max) — the upper bound excluded; returns min when max <= min.
  int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(m_gen()) * span) >> 32));
  }

 private:
  std::mt19937 m_gen;
};

}  // namespace engine
