// Screenshot PNGs read back by another decoder (SDL_image) hold exactly the frame's colours.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/render/PngWriter.h"

namespace fs = std::filesystem;

namespace {

// Round-trips a generated frame through WriteScreenshotPng and SDL_image, then checks two writes
// that must be refused. The fixture works in a temporary folder named by process id and removes it
// afterwards. Pixels carry red in the top byte and alpha in the lowest, and the decoded image is
// converted to that layout so whole words compare directly.
class PngWriter : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_png_writer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(PngWriter, ReadsBackWithTheSameColoursAndFullAlpha) {
  const int w = 97, h = 31;  // odd sizes: no row happens to line up with anything
  std::vector<std::uint32_t> px(static_cast<size_t>(w * h));
  std::uint32_t noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / (w - 1));
      const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / (h - 1));
      const std::uint32_t b = noise >> 24;
      const std::uint32_t a = (x + y) % 3 == 0 ? 0x00 : 0x80;  // whatever alpha the frame had
      px[static_cast<size_t>(y * w + x)] = r << 24 | g << 16 | b << 8 | a;
    }
  const fs::path file = dir / "shot.png";
  std::string error;
  ASSERT_TRUE(engine::WriteScreenshotPng(file, px.data(), w, h, &error)) << error;

  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  // The conversion made its own surface, so the decoded one is freed before an assertion can leave
  // the test.
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, w);
  ASSERT_EQ(rgba->h, h);
  // Alpha is expected as 255 whatever went in: a source word 0x10203080 must come back as
  // 0x102030ff.
  int wrong = 0;
  for (int y = 0; y < h; ++y) {
    // SDL's pitch counts bytes and may include padding, so rows are stepped as bytes before being
    // read as words.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < w; ++x)
      wrong += row[x] != ((px[static_cast<size_t>(y * w + x)] & 0xffffff00u) | 0xffu);
  }
  SDL_FreeSurface(rgba);
  EXPECT_EQ(wrong, 0);
}

TEST_F(PngWriter, FailuresSayWhyAndLeaveNoFile) {
  std::vector<std::uint32_t> px(16, 0xff0000ffu);
  std::string error;
  EXPECT_FALSE(engine::WriteScreenshotPng(dir / "no" / "such" / "folder.png", px.data(), 4, 4, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
  // Emptied so that the next message check can pass only on text from the zero-width call.
  error.clear();
  EXPECT_FALSE(engine::WriteScreenshotPng(dir / "empty.png", px.data(), 0, 4, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir / "empty.png"));
}

}  // namespace
