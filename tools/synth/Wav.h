#pragma once
// 16-bit PCM WAV files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Synth.h"

namespace bq::synth {

/// The fields of a canonical 44-byte PCM header.
struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t dataBytes = 0;
};

/// Encodes audio as a 16-bit PCM WAV file image.
std::vector<uint8_t> EncodeWav(const Audio& audio);

/// Reads the header of a WAV image; empty when it is not a consistent
/// 16-bit PCM file whose sizes match the image.
std::optional<WavInfo> ParseWavHeader(const std::vector<uint8_t>& bytes);

/// Writes the file; false (with errno set by the stream) when it cannot.
bool WriteWav(const Audio& audio, const std::string& path);

}  // namespace bq::synth
