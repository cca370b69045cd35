// The preference store never loses the last good value: corrupt files, killed writers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class Prefs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_prefs_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  fs::path dir;
};

TEST_F(Prefs, ValuesOfEachTypeSurviveASaveAndReload) {
  {
    PreferenceStore s(dir);
    EXPECT_EQ(s.loadedFrom(), PreferenceStore::Source::Empty);
    s.SetString("PlayerData", "{\"coin\":5}");
    s.SetInt("Runs", -3);
    s.SetFloat("Volume", 0.1f);
    ASSERT_TRUE(s.Save());
  }
  PreferenceStore s(dir);
  EXPECT_EQ(s.loadedFrom(), PreferenceStore::Source::Main);
  EXPECT_EQ(s.GetString("PlayerData"), "{\"coin\":5}");
  EXPECT_EQ(s.GetInt("Runs"), -3);
  EXPECT_EQ(s.GetFloat("Volume"), 0.1f);
  EXPECT_EQ(s.GetInt("Volume", 9), 9) << "a float is not an int";
  EXPECT_EQ(s.GetString("Missing", "none"), "none");
  s.DeleteKey("Runs");
  EXPECT_FALSE(s.HasKey("Runs"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("PlayerData"));
}

struct Damage {
  const char* name;
  std::string text;
};

class DamagedMain : public Prefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedMain, IsSetAsideAndTheBackupIsUsed) {
  {
    PreferenceStore s(dir);
    s.SetInt("coins", 100);
    ASSERT_TRUE(s.Save());
    s.SetInt("coins", 250);
    ASSERT_TRUE(s.Save());  // the 100 file is now the backup
  }
  Write(dir / "prefs.json", GetParam().text);
  engine::LogCapture log;
  PreferenceStore s(dir);
  EXPECT_EQ(s.loadedFrom(), PreferenceStore::Source::Backup);
  EXPECT_EQ(s.GetInt("coins"), 100);
  ASSERT_EQ(s.setAside().size(), 1u);
  EXPECT_TRUE(fs::exists(s.setAside()[0])) << "the damaged file is kept, not thrown away";
  EXPECT_TRUE(log.Contains("damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMain,
    ::testing::Values(Damage{"Truncated", "{\"format\":1,\"crc32\":\"00"}, Damage{"Empty", ""},
                      Damage{"Binary", std::string("\x00\xff\x13garbage", 10)},
                      Damage{"WrongChecksum", R"({"format":1,"crc32":"deadbeef","data":{"coins":999999}})"},
                      Damage{"FutureFormat", R"({"format":7,"crc32":"00000000","data":{}})"},
                      Damage{"DataNotObject", R"({"format":1,"crc32":"00000000","data":[1]})"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// A store saved by an earlier build (tests/data/prefs/saved_by_0.1) must still load: the
// checksum of a player's existing save may never change under them.
TEST_F(Prefs, AFileSavedByAnEarlierBuildStillChecks) {
  fs::copy_file(fs::path(BQ_TEST_DATA_DIR) / "prefs/saved_by_0.1/prefs.json", dir / "prefs.json");
  engine::LogCapture log;
  PreferenceStore s(dir);
  EXPECT_EQ(s.loadedFrom(), PreferenceStore::Source::Main) << "the checksum no longer matches";
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_EQ(s.GetInt("Runs"), 37);
  EXPECT_EQ(s.GetInt("Negative"), -12);
  EXPECT_EQ(s.GetFloat("Volume"), 0.35f);
  EXPECT_EQ(s.GetString("Language"), "KOREAN");
  EXPECT_EQ(s.GetString("PlayerData"),
            "{\"coin\":1250,\"heart\":4,\"skins\":[\"Ball_Red\",\"Ball_Moon\"],\"name\":\"Zo\xc3\xab "
            "\xe2\x98\x85\"}");
  EXPECT_TRUE(s.HasKey("Empty"));
}

TEST_F(Prefs, BothFilesDamagedGivesAnEmptyStoreAndKeepsBoth) {
  Write(dir / "prefs.json", "nonsense");
  Write(dir / "prefs.json.bak", "{}");
  PreferenceStore s(dir);
  EXPECT_EQ(s.loadedFrom(), PreferenceStore::Source::Empty);
  EXPECT_EQ(s.setAside().size(), 2u);
  s.SetInt("a", 1);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(PreferenceStore(dir).GetInt("a"), 1);
}

class KilledWriter : public Prefs, public ::testing::WithParamInterface<engine::WriteStage> {};

// A child process saves a new value and is killed between two steps of the write. The next
// start finds the new value: from the second stage on the temporary file is complete and
// checked, so it is the newest save even before it has its name.
TEST_P(KilledWriter, LeavesTheOldOrTheNewValue) {
  {
    PreferenceStore s(dir);
    s.SetString("PlayerData", "old");
    ASSERT_TRUE(s.Save());
  }
  const engine::WriteStage stage = GetParam();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferenceStore s(dir);
    s.SetString("PlayerData", std::string(200000, 'n'));  // big enough to span many writes
    s.SetWriteHook([stage](engine::WriteStage at) {
      if (at == stage) ::kill(::getpid(), SIGKILL);
    });
    s.Save();
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  PreferenceStore s(dir);
  EXPECT_EQ(s.GetString("PlayerData").size(), 200000u);
  EXPECT_EQ(s.loadedFrom(), stage == engine::WriteStage::Replaced ? PreferenceStore::Source::Main
                                                                  : PreferenceStore::Source::Temporary);
  EXPECT_TRUE(s.setAside().empty()) << "no file should be damaged";
  // The next save goes through as usual and keeps the new value.
  s.SetString("More", "x");
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(PreferenceStore(dir).GetString("PlayerData").size(), 200000u);
}

INSTANTIATE_TEST_SUITE_P(Stages, KilledWriter,
                         ::testing::Values(engine::WriteStage::TempWritten, engine::WriteStage::BackupMoved,
                                           engine::WriteStage::Replaced));

TEST_F(Prefs, WriterKilledMidTemporaryWriteLeavesTheOldValue) {
  {
    PreferenceStore s(dir);
    s.SetString("PlayerData", "old");
    ASSERT_TRUE(s.Save());
  }
  // Simulates a death while the temporary file is half written.
  Write(dir / "prefs.json.tmp", "{\"format\":1,\"crc32\":\"12");
  PreferenceStore s(dir);
  EXPECT_EQ(s.GetString("PlayerData"), "old");
  s.SetString("PlayerData", "new");
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(PreferenceStore(dir).GetString("PlayerData"), "new");
}

}  // namespace
