// Loading a data file: the path rules, a missing or unreadable file, and a JSON error named
// by file, line and column.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataFile.h"
#include "engine/platform/DataPath.h"

namespace {

namespace fs = std::filesystem;

// Builds a temporary data folder, points the engine's data root at it and loads good and broken
// files by relative path. The data root outlives a single test, so the old one is saved in SetUp
// and restored before the folder is deleted. Failures are judged by the error object the loader
// fills: its kind, its position and its text.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_data_file_" + std::to_string(::getpid()));
    // One call makes both settings, which the two files below need, and a directory with a .json
    // name for the Unreadable case.
    fs::create_directories(dir / "settings" / "folder.json");
    std::ofstream(dir / "settings" / "good.json") << R"({"a": [1, 2]})";
    std::ofstream(dir / "settings" / "bad.json") << "{\n  \"a\": 1,\n  \"b\": ]\n}\n";
    old = engine::DataRoot();
    engine::SetDataRoot(dir);
  }
  void TearDown() override {
    engine::SetDataRoot(old);
    fs::remove_all(dir);
  }
  fs::path dir, old;
};

TEST_F(DataFileTest, AGoodFileParses) {
  engine::DataFileError error;
  const auto doc = engine::LoadDataFile("settings/good.json", &error);
  ASSERT_TRUE(doc.has_value()) << error.ToString();
  EXPECT_EQ((*doc)["a"][1], 2);
}

TEST_F(DataFileTest, ASyntaxErrorNamesFileLineAndColumn) {
  engine::DataFileError error;
  EXPECT_FALSE(engine::LoadDataFile("settings/bad.json", &error).has_value());
  EXPECT_EQ(error.kind, engine::DataFileError::Kind::NotJson);
  EXPECT_EQ(error.line, 3);
  // Both numbers count from 1: in the third line, two spaces, "b", the colon and a space fill
  // columns 1 to 7, so the stray bracket is at 8.
  EXPECT_EQ(error.column, 8);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(error.ToString().rfind("settings/bad.json: line 3, column 8: not valid JSON (", 0), 0u)
      << error.ToString();
}

TEST_F(DataFileTest, EachFailureHasItsKindAndNamesTheFile) {
  struct Case {
    const char* path;
    engine::DataFileError::Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {"settings/none.json", engine::DataFileError::Kind::Missing, "no such file"},
      {"settings/folder.json", engine::DataFileError::Kind::Unreadable, "not a file"},
      {"../outside.json", engine::DataFileError::Kind::BadPath, "leaves the data folder"},
      {"/etc/passwd", engine::DataFileError::Kind::BadPath, "absolute path"},
  };
  for (const Case& c : cases) {
    engine::DataFileError error;
    EXPECT_FALSE(engine::LoadDataFile(c.path, &error).has_value()) << c.path;
    EXPECT_EQ(error.kind, c.kind) << c.path;
    EXPECT_EQ(error.ToString().rfind(std::string(c.path) + ": ", 0), 0u) << error.ToString();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
  }
}

TEST_F(DataFileTest, TextInMemoryIsNamedByTheCaller) {
  engine::DataFileError error;
  EXPECT_FALSE(engine::ParseDataText("[1, 2", "inline.json", &error).has_value());
  EXPECT_EQ(error.ToString().rfind("inline.json: line 1, column ", 0), 0u) << error.ToString();
  // A bare string counts as a whole document, and the error argument may be left out.
  EXPECT_TRUE(engine::ParseDataText("\"just a text\"", "inline.json").has_value());
}

}  // namespace
