#pragma once
/// Reading clip files: WAV (16-bit PCM and whatever else SDL reads) and Ogg Vorbis, told
/// apart by their first bytes. Both functions touch no shared state, so they run on any
/// thread; the SDL_mixer back end decodes with them on its loader thread, outside the
/// mixer's lock (SDL_mixer's own Ogg loader holds that lock while it decodes).
/// Ogg decoding drops the encoder's lead-in and end padding (libvorbisfile), so a clip
/// decodes to exactly the frames it was made from and a loop stays a loop.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The clip's length in seconds from its headers, without decoding it; empty (with
/// `error`) when the file cannot be read or is neither WAV nor Ogg Vorbis.
std::optional<float> ClipFileSeconds(const std::filesystem::path& file, std::string* error = nullptr);

/// Decodes the whole clip into interleaved signed 16-bit samples in native byte order at
/// `rate` Hz with `channels` channels (mono is copied to every channel, rates are
/// converted). False (with `error`) when the file cannot be read or decoded.
bool DecodeClipFile(const std::filesystem::path& file, int rate, int channels, std::vector<std::int16_t>& out,
                    std::string* error = nullptr);

}  // namespace engine
