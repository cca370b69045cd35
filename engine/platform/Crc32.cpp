/*
 * Computes a checksum over a whole byte string in one call.
 */
#include "engine/platform/Crc32.h"

#include <zlib.h>

namespace engine {

std::uint32_t Crc32(std::string_view bytes) {
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  // The inner call gives zlib's starting value; empty input returns it unchanged.
  return static_cast<std::uint32_t>(crc32_z(crc32_z(0, nullptr, 0), data, bytes.size()));
}

}  // namespace engine
