// The log file stays small: past its size it starts again and keeps one older file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/LogFile.h"

namespace fs = std::filesystem;

namespace {

// Fills a log past its 4096-byte limit in a folder of its own and reads the files back to check
// line format, rotation and appending. The first log object is gone before the sizes are compared
// and a second one opens the same file.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(LogFile, LinesCarryTimeAndLevelAndTheFileRotates) {
  const fs::path dir = fs::temp_directory_path() / ("bq_logfile_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    engine::LogFile log(dir / "ballquest.log", 4096);
    log.Write(engine::LogLevel::Warning, "first");
    // The log is still open here, so a line has to be in the file once Write returns.
    const std::string text = Read(dir / "ballquest.log");
    EXPECT_EQ(text.substr(4, 1), "-") << text;  // 2026-03-14 10:00:00.250 warning: first
    EXPECT_NE(text.find(" warning: first\n"), std::string::npos) << text;
    // At over 30 bytes a line, 500 lines exceed 15000 bytes, more than two files of 4096 can hold,
    // so "first" must drop out.
    for (int i = 0; i < 500; ++i) log.Write(engine::LogLevel::Info, "line " + std::to_string(i));
    log.Write(engine::LogLevel::Error, "last");
  }
  EXPECT_LE(fs::file_size(dir / "ballquest.log"), 4096u);
  EXPECT_LE(fs::file_size(dir / "ballquest.log.1"), 4096u);
  EXPECT_FALSE(fs::exists(dir / "ballquest.log.2")) << "one older file only";
  EXPECT_NE(Read(dir / "ballquest.log").find(" error: last\n"), std::string::npos);
  EXPECT_EQ(Read(dir / "ballquest.log.1").find("first"), std::string::npos) << "the oldest lines went";
  // A new run appends to what is there.
  const auto before = fs::file_size(dir / "ballquest.log");
  engine::LogFile(dir / "ballquest.log", 4096).Write(engine::LogLevel::Info, "again");
  EXPECT_GT(fs::file_size(dir / "ballquest.log"), before);
  fs::remove_all(dir);
}

}  // namespace
