/*
 * Builds the whole file in memory, header first and zero samples after it, then writes it out at
 * once.
 */
#pragma once
// A test clip: a mono 16-bit 8 kHz WAV of silence, so sound tests know its exact length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

inline void WriteSilentWav(const std::filesystem::path& file, float seconds) {
  const int rate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::uint8_t> d;
  auto u32 = [&](std::uint32_t v) {
    // WAV numbers are little-endian, so the low byte goes first.
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    d.push_back(static_cast<std::uint8_t>(v));
    d.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { d.insert(d.end(), t, t + 4); };
  tag("RIFF");
  // Counts the bytes after this field: 0.5 s is 4000 frames of 2 bytes, so 36 + 8000 = 8036.
  u32(36 + frames * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(frames * 2);
  d.resize(d.size() + frames * 2, 0);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(d.data()), static_cast<std::streamsize>(d.size()));
}

}  // namespace testsupport
