/*
 * Writes a pixel buffer to a PNG through libpng, one converted row at a time. WriteScreenshotPng
 * owns the file, the row buffer and the message text; WriteRows does the libpng work and reports
 * failure by returning false. Libpng errors reach OnPngError, which fills the message and jumps
 * back into WriteRows, where the libpng structs are freed.
 */
#include "engine/render/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// OnPngError sees just a pointer, so the buffer passed to WriteRows must be at least this long.
constexpr std::size_t kMessageSize = 200;

void OnPngError(png_structp png, png_const_charp message) {
  auto* out = static_cast<char*>(png_get_error_ptr(png));
  std::snprintf(out, kMessageSize, "%s", message ? message : "libpng error");
  // Libpng requires that an error handler does not return, hence the jump to the setjmp in
  // WriteRows.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors with longjmp, so nothing here may need a destructor: the caller
// owns the row buffer and the file.
bool WriteRows(std::FILE* f, const std::uint32_t* rgba, int width, int height, png_bytep row, char* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Must come before the first libpng call below that can fail, as OnPngError jumps here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, Z_BEST_SPEED);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* src = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      // The word 0x11223344 becomes the bytes 11 22 33; the low byte, alpha, is left out.
      row[3 * x] = static_cast<png_byte>(p >> 24);
      row[3 * x + 1] = static_cast<png_byte>(p >> 16);
      row[3 * x + 2] = static_cast<png_byte>(p >> 8);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteScreenshotPng(const std::filesystem::path& file, const std::uint32_t* rgba, int width, int height,
                        std::string* error) {
  if (!rgba || width <= 0 || height <= 0) {
    if (error) *error = "no pixels";
    return false;
  }
  std::FILE* f = std::fopen(file.string().c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // This text stands if WriteRows fails before libpng has reported an error of its own.
  char message[kMessageSize] = "out of memory";
  bool ok = WriteRows(f, rgba, width, height, row.data(), message);
  // Closing flushes buffered data, so a full disk may show up only here. An earlier error keeps
  // its message.
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    std::snprintf(message, sizeof message, "closing the file: %s", std::strerror(errno));
  }
  if (!ok) {
    if (error) *error = message;
    std::error_code ec;
    // The error_code overload does not throw on a failed removal, so the caller still gets the
    // write error.
    std::filesystem::remove(file, ec);
  }
  return ok;
}

}  // namespace engine
