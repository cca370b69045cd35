#pragma once
/// CRC-32 (IEEE 802.3 polynomial, as PNG uses), for checking saved files; zlib computes it.

#include <cstdint>
#include <string_view>

namespace engine {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
