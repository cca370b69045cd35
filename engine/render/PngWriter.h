#pragma once
/// Screenshots as PNG files, written for speed: zlib's fastest level and no row filters.
/// On our frames (flat colours, large plain areas) that is about five times faster than
/// SDL_image's writer and the files come out no larger.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// Writes `width` x `height` pixels, 0xRRGGBBAA words row by row from the top (as
/// `Graphics::ReadPixels` gives them), as an opaque 8-bit RGB PNG: a screenshot shows what
/// the screen shows, so alpha is dropped. False (with `error`) when the file cannot be
/// written; a partly written file is removed.
bool WriteScreenshotPng(const std::filesystem::path& file, const std::uint32_t* rgba, int width, int height,
                        std::string* error = nullptr);

}  // namespace engine
