/*
 * Builds a 16-bit PCM WAV image from float samples, saves it, and validates the header of such an
 * image. Writer and parser share one fixed 44-byte layout: one appends the fields in order, the
 * other reads them at absolute offsets, so a layout change must touch both. Numbers are stored low
 * byte first, independent of the machine's byte order.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace bq::synth {

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}
// No bounds check here: the caller must ensure that at + 3 is inside the buffer.
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  return std::equal(tag, tag + 4, b.begin() + at);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Audio& audio) {
  // Counts samples of all channels, two bytes each.
  const uint32_t dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
  const uint16_t channels = static_cast<uint16_t>(audio.channels);
  const uint32_t rate = static_cast<uint32_t>(audio.sampleRate);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second; 44100 Hz stereo gives 176400.
  Put32(b, rate * channels * 2);
  Put16(b, static_cast<uint16_t>(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : audio.samples) {
    // Clamping first keeps the cast in range; -1.0 maps to -32767, so -32768 never occurs.
    const double v = std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0;
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
  }
  return b;
}

std::optional<WavInfo> ParseWavHeader(const std::vector<uint8_t>& b) {
  // The size test must come first, since it covers every fixed-offset read below. Requiring "data"
  // at 36 rejects files with extra chunks before it.
  if (b.size() < 44 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE") || !Tag(b, 12, "fmt ") || !Tag(b, 36, "data"))
    return std::nullopt;
  if (Get32(b, 4) != b.size() - 8 || Get32(b, 16) != 16 || Get16(b, 20) != 1) return std::nullopt;
  WavInfo w;
  w.channels = Get16(b, 22);
  w.sampleRate = static_cast<int>(Get32(b, 24));
  w.bitsPerSample = Get16(b, 34);
  w.dataBytes = Get32(b, 40);
  const uint32_t blockAlign = static_cast<uint32_t>(w.channels * w.bitsPerSample / 8);
  // The channel and bit-depth tests come before the modulo, so blockAlign is at least 2 when it
  // divides.
  if (w.channels < 1 || w.bitsPerSample != 16 || Get16(b, 32) != blockAlign ||
      Get32(b, 28) != static_cast<uint32_t>(w.sampleRate) * blockAlign || w.dataBytes != b.size() - 44 ||
      w.dataBytes % blockAlign != 0)
    return std::nullopt;
  return w;
}

bool WriteWav(const Audio& audio, const std::string& path) {
  const auto bytes = EncodeWav(audio);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace bq::synth
