// Two processes on one save folder: the first holds it; the second reads but never
// writes, until the first is gone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveLock.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class SaveLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_lock_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A child process that opens the store, saves `value` and holds the folder until killed.
  pid_t Holder(const std::string& value) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      engine::Log::SetEnabled(false);
      PreferenceStore s(dir);
      s.SetString("PlayerData", value);
      const char ok = s.Save() && !s.lockedOut() ? 'y' : 'n';
      (void)!::write(ready[1], &ok, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    EXPECT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(ok, 'y') << "the first copy holds the folder and saves";
    return child;
  }
  static void Stop(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  fs::path dir;
};

TEST_F(SaveLockTest, ASecondProcessReadsButNeverWrites) {
  const pid_t first = Holder("bought a ball");
  engine::LogCapture log;
  {
    PreferenceStore second(dir);
    EXPECT_TRUE(second.lockedOut());
    EXPECT_EQ(second.GetString("PlayerData"), "bought a ball") << "it reads what the first saved";
    second.SetString("PlayerData", "stale copy");
    EXPECT_FALSE(second.Save());
    EXPECT_NE(second.lastError().find("another copy"), std::string::npos) << second.lastError();
    EXPECT_FALSE(second.Save());
  }
  EXPECT_EQ(log.Text().find("another copy"), log.Text().rfind("another copy")) << "said once: " << log.Text();
  Stop(first);
  // Killed or not, its lock went with it: the next launch writes again.
  PreferenceStore next(dir);
  EXPECT_FALSE(next.lockedOut());
  EXPECT_EQ(next.GetString("PlayerData"), "bought a ball") << "the second copy changed nothing";
  next.SetString("PlayerData", "later");
  EXPECT_TRUE(next.Save());
}

TEST_F(SaveLockTest, ALockedOutStoreLeavesADamagedOrHalfWrittenFileToItsOwner) {
  const pid_t first = Holder("good");
  // As if the first were in the middle of a save: its temporary half written.
  { std::ofstream(dir / "prefs.json.tmp") << "{\"format\":1,\"crc"; }
  {
    engine::LogCapture log;
    PreferenceStore second(dir);
    EXPECT_EQ(second.GetString("PlayerData"), "good");
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.json.tmp"))
      << "the owner's temporary is not the second copy's to remove";
  Stop(first);
}

TEST_F(SaveLockTest, OneLockPerFolder) {
  engine::SaveLock a(dir / "x.lock");
  EXPECT_EQ(a.state(), engine::SaveLock::State::Held);
  engine::SaveLock b(dir / "x.lock");
  EXPECT_EQ(b.state(), engine::SaveLock::State::HeldByOther)
      << "a second open file of the same lock conflicts";
  engine::SaveLock missing(dir / "no" / "folder.lock");
  EXPECT_EQ(missing.state(), engine::SaveLock::State::Unavailable);
  fs::create_directories(dir / "no");
  EXPECT_EQ(missing.Retry(), engine::SaveLock::State::Held);
}

}  // namespace
