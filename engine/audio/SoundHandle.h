#pragma once
/// Names one sound the sound system started: its channel and the serial of that start, so
/// it is told apart from whatever the channel plays later (see AudioSystem.h).

#include <cstdint>

namespace engine {

struct SoundHandle {
  int channel = -1;  ///< -1: nothing started
  std::uint64_t serial = 0;
  bool valid() const { return channel >= 0 && serial != 0; }
  bool operator==(const SoundHandle&) const = default;
};

}  // namespace engine
