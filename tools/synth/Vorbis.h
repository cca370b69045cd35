#pragma once
// Ogg Vorbis files: the compressed form the game ships its clips in.
// Vorbis decoders drop the encoder's lead-in and trim the last page's padding by its
// granule position, so a decoded clip is exactly as many frames long as the audio given
// here; loops stay loops.

#include <cstdint>
#include <string>
#include <vector>

#include "Recipe.h"
#include "Synth.h"

namespace bq::synth {

/// libvorbis VBR quality, -0.1 .. 1.0. For 44.1 kHz stereo 0.3 averages about 112 kbit/s,
/// 0.1 about 80; a mono clip takes a little over half of that.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.1f;

/// The quality a recipe is shipped at: sequenced music at kMusicQuality, every other clip
/// (short one-shots, textures) at kEffectQuality.
float ShippedQuality(const Recipe& recipe);

/// Encodes audio as an Ogg Vorbis file image; empty when the encoder refuses the format
/// (no samples, a channel count or rate libvorbis has no mode for). The same audio always
/// gives the same bytes: `serial` is the Ogg stream's serial number.
std::vector<uint8_t> EncodeVorbis(const Audio& audio, float quality, uint32_t serial = 1);

/// Encodes and writes the file; false when it cannot be encoded or written.
bool WriteVorbis(const Audio& audio, float quality, const std::string& path, uint32_t serial = 1);

}  // namespace bq::synth
