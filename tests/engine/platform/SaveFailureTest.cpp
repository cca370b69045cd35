// A save that fails at any step (a full disk, a failing flush, a rename refused, a folder
// where the temporary goes, a save folder that is a file) leaves the previous save
// readable, and the next save that works carries the newest data.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileOps.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

enum class Step { Open, Write, Sync, Close, BackupRename, Replace, FolderSync };

/// The real file system, except that one step fails (with `err`) while `armed`.
class FailingOps final : public engine::FileOps {
 public:
  Step step = Step::Open;
  int err = EIO;
  bool armed = false;

  int OpenForWrite(const fs::path& f) override { return Fail(Step::Open) ? -1 : FileOps::OpenForWrite(f); }
  bool Write(int fd, std::string_view d) override {
    // A full disk: part of the data goes, then the write fails.
    if (Fail(Step::Write)) return (void)FileOps::Write(fd, d.substr(0, d.size() / 2)), errno = err, false;
    return FileOps::Write(fd, d);
  }
  bool Sync(int fd) override { return !Fail(Step::Sync) && FileOps::Sync(fd); }
  bool Close(int fd) override {
    const bool fail = Fail(Step::Close);
    return FileOps::Close(fd) && !fail;
  }
  bool Rename(const fs::path& from, const fs::path& to) override {
    const bool backup = to.extension() == ".bak";
    return !Fail(backup ? Step::BackupRename : Step::Replace) && FileOps::Rename(from, to);
  }
  bool SyncFolder(const fs::path& f) override { return !Fail(Step::FolderSync) && FileOps::SyncFolder(f); }

 private:
  bool Fail(Step s) {
    if (!armed || s != step) return false;
    errno = err;
    return true;
  }
};

class SaveFailure : public ::testing::TestWithParam<Step> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("bq_savefail_" + std::to_string(::getpid()) + "_" + std::to_string(static_cast<int>(GetParam())));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  /// What a new launch finds (in a child, so this process's lock does not get in the way).
  std::string OnDisk(const char* key) {
    int pipefd[2];
    EXPECT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      engine::Log::SetEnabled(false);
      PreferenceStore s(dir);
      const std::string v = s.GetString(key, "<none>");
      (void)!::write(pipefd[1], v.data(), v.size());
      ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
    ::close(pipefd[0]);
    ::waitpid(child, nullptr, 0);
    return out;
  }
  fs::path dir;
};

TEST_P(SaveFailure, KeepsThePreviousSaveAndTheNextSaveCarriesTheNewest) {
  engine::LogCapture log;
  FailingOps ops;
  PreferenceStore store(dir, "prefs.json", &ops);
  store.SetString("PlayerData", "first");
  ASSERT_TRUE(store.Save());
  store.SetString("PlayerData", "second");
  ASSERT_TRUE(store.Save());  // now there is a backup too

  ops.step = GetParam();
  ops.err = GetParam() == Step::Write ? ENOSPC : EIO;
  ops.armed = true;
  store.SetString("PlayerData", "third");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.lastError().empty());
  EXPECT_TRUE(log.Contains("preferences: ")) << "a failed save is logged";
  EXPECT_TRUE(store.dirty()) << "the change still waits for a save";
  // A folder flush that fails comes after the new file took its name; any earlier step
  // leaves the previous save in place.
  EXPECT_EQ(OnDisk("PlayerData"), GetParam() == Step::FolderSync ? "third" : "second");
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp")) << "no half-written temporary is left";

  store.SetString("PlayerData", "fourth");
  EXPECT_FALSE(store.Save()) << "still failing";
  ops.armed = false;
  store.SetString("PlayerData", "fifth");
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.lastError().empty());
  EXPECT_EQ(OnDisk("PlayerData"), "fifth");
}

std::string StepName(const ::testing::TestParamInfo<Step>& info) {
  static const char* names[] = {"Open", "Write", "Sync", "Close", "BackupRename", "Replace", "FolderSync"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFailure,
                         ::testing::Values(Step::Open, Step::Write, Step::Sync, Step::Close,
                                           Step::BackupRename, Step::Replace, Step::FolderSync),
                         StepName);

class RealFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_realfail_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RealFailure, AFolderWhereTheTemporaryGoes) {
  engine::LogCapture log;
  {
    PreferenceStore store(dir);
    store.SetString("PlayerData", "kept");
    ASSERT_TRUE(store.Save());
  }
  fs::create_directories(dir / "prefs.json.tmp" / "inside");
  PreferenceStore store(dir);
  EXPECT_EQ(store.GetString("PlayerData"), "kept");
  store.SetString("PlayerData", "new");
  EXPECT_FALSE(store.Save());
  EXPECT_NE(store.lastError().find("prefs.json.tmp"), std::string::npos) << store.lastError();
  fs::remove_all(dir / "prefs.json.tmp");
  ASSERT_TRUE(store.Save()) << "the next save that can goes through";
  EXPECT_EQ(store.GetString("PlayerData"), "new");
}

TEST_F(RealFailure, ASaveFolderThatIsAFile) {
  engine::LogCapture log;
  const fs::path folder = dir / "save";
  std::ofstream(folder) << "not a folder";
  PreferenceStore store(folder);
  store.SetString("PlayerData", "new");
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.lastError().empty());
  std::ifstream in(folder);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "not a folder") << "the file in the way is left alone";
}

}  // namespace
