// What the save cannot do reaches the player: a stored record of the wrong type is kept
// aside (key and file) and the last good one used; a save that fails is told once and
// tried again until it works; a second copy of the game on the folder saves nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileOps.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/data/RecordJson.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/TextNotify.h"

using game::ItemID;
using game::ItemStack;
namespace fs = std::filesystem;

namespace {

/// Coins of the record under `key` in a store file's data, whatever form it is kept in.
int CoinsIn(const fs::path& file, const char* key = "PlayerData") {
  // Returns -1 when the file does not decode, the key is missing or the record cannot be read,
  // which tells a failed read apart from a record with 0 coins.
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto data = engine::PreferenceStore::Decode(text);
  // The key is checked first because the const lookup below may not be used on a missing key.
  if (!data || !data->contains(key)) return -1;
  game::PlayerData p;
  std::vector<std::string> problems;
  const nlohmann::json& v = (*data)[key];
  // A string holds the record as JSON text that still has to be parsed; any other value goes to
  // the reader as it is.
  const bool read = v.is_string() ? game::RecordJson::Read(v.get<std::string>(), p, problems)
                                  : game::RecordJson::ReadJson(v, p, problems);
  return read ? p.GetItemStackByID(ItemID::Coin).Amount : -1;
}

class SaveProblems : public gametest::GameWorld {
 protected:
  /// A previous launch saved 4321 coins; then the stored "PlayerData" became `value`.
  void StoreRichPlayerThen(const nlohmann::json& value) {
    {
      auto& dm = Launch();
      // A fresh player has 600 coins, so adding 3721 gives 4321.
      dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 4321 - 600));
      ASSERT_TRUE(dm.Save());
    }
    // The first launch's DataManager goes before its record is replaced, so it cannot save over
    // the planted value. With no engine left, OpenStore only rereads the folder; the next Launch
    // hands over the new store through Install.
    engine.reset();
    store->SetValue("PlayerData", value);
    ASSERT_TRUE(store->Save());
    OpenStore();
  }
  std::vector<std::string> Notices(game::DataManager& dm) {
    std::vector<std::string> out;
    // Drains the queue until TakeNotice returns false, so a second call sees only notices raised
    // since the first. The tests use this to check that something is told once.
    for (std::string t; dm.TakeNotice(t);) out.push_back(t);
    return out;
  }
  std::vector<fs::path> KeptFiles() const {
    std::vector<fs::path> out;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // prefs.json and prefs.json.bak do not pass it.
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
  }
};

// The record itself instead of its text is simply read: nothing is lost, nothing is told.
TEST_F(SaveProblems, ARecordStoredAsAnObjectIsRead) {
  nlohmann::json record = nlohmann::json::parse(
      R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":4321}],"HasRate":true})");
  StoreRichPlayerThen(record);
  auto& dm = Launch();
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Coin).Amount, 4321);
  EXPECT_TRUE(dm.PlayerData().HasRate);
  EXPECT_TRUE(Notices(dm).empty());
  Run(3.0);
  EXPECT_EQ(CoinsIn(folder / "prefs.json"), 4321);
  EXPECT_EQ(CoinsIn(folder / "prefs.json.bak"), 4321) << "the backup never held a fresh player";
}

// The name becomes part of the gtest test name, so it must be unique and made of letters, digits
// or underscores.
struct WrongType {
  const char* name;
  const char* json;
};
class WrongTypes : public SaveProblems, public ::testing::WithParamInterface<WrongType> {};

// 4,321 coins became 600 when the stored value was a number: the store handed out an
// empty text and the game started a new player over both files.
TEST_P(WrongTypes, AreKeptAsideAndTheLastGoodRecordIsUsed) {
  const nlohmann::json value = nlohmann::json::parse(GetParam().json);
  StoreRichPlayerThen(value);
  engine::LogCapture log;
  auto& dm = Launch();
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Coin).Amount, 4321);
  EXPECT_TRUE(log.Contains("could not be read")) << log.Text();
  // Stops the test before the pointer is used below. In the Null case it must still be non-null
  // and point at a JSON null, since a stored null is not a missing key.
  ASSERT_NE(store->GetValue(game::DataManager::kUnreadableKey), nullptr);
  EXPECT_EQ(*store->GetValue(game::DataManager::kUnreadableKey), value);
  const auto kept = KeptFiles();
  ASSERT_EQ(kept.size(), 1u) << "the whole file is kept too";
  {
    std::ifstream in(kept[0]);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(engine::PreferenceStore::Decode(text).has_value());
    // The kept file must hold the wrong value itself, so it has to be taken before a save replaces
    // the record.
    EXPECT_EQ((*engine::PreferenceStore::Decode(text))["PlayerData"], value);
  }
  EXPECT_EQ(Notices(dm), std::vector<std::string>{game::DataManager::kNoticeUnreadable}) << "told once";
  Run(3.0);
  EXPECT_EQ(CoinsIn(folder / "prefs.json"), 4321);
  // Only 600 is ruled out: a backup that still holds the wrong value gives -1 and passes. The good
  // coins are looked for under the LastGood key.
  EXPECT_NE(CoinsIn(folder / "prefs.json.bak"), 600) << "the backup never holds a fresh player";
  EXPECT_EQ(CoinsIn(folder / "prefs.json.bak", "PlayerData.LastGood"), 4321);
  EXPECT_EQ(KeptFiles().size(), 1u) << "the kept copy survives the saves";
  EXPECT_TRUE(Notices(dm).empty());
}
INSTANTIATE_TEST_SUITE_P(Values, WrongTypes,
                         ::testing::Values(WrongType{"Number", "4321"}, WrongType{"List", "[1, 2]"},
                                           WrongType{"Boolean", "true"}, WrongType{"Null", "null"},
                                           WrongType{"Fraction", "0.5"}),
                         [](const ::testing::TestParamInfo<WrongType>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(SaveProblems, DamagedFileAndBackupStartFreshWithAWord) {
  { std::ofstream(folder / "prefs.json") << "{\"format\":1,\"crc32\":\"00000000\",\"data\":{}}"; }
  { std::ofstream(folder / "prefs.json.bak") << "garbage"; }
  engine::LogCapture log;
  // SetUp opened the store before these files existed, so it must be reopened to meet them.
  OpenStore();
  auto& dm = Launch();
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Coin).Amount, 600);
  EXPECT_EQ(Notices(dm), std::vector<std::string>{game::DataManager::kNoticeUnreadable});
  EXPECT_EQ(store->setAside().size(), 2u) << "both damaged files are kept";
}

/// The real file system, with every write failing while `failing`.
class FlakyDisk final : public engine::FileOps {
 public:
  bool failing = true;
  // Counts failed attempts too, so a test can tell how often a save was tried.
  int opens = 0;
  int OpenForWrite(const fs::path& f) override {
    ++opens;
    // Sets errno and returns -1, as a failed POSIX open does.
    if (failing) return errno = EROFS, -1;
    return FileOps::OpenForWrite(f);
  }
};

TEST_F(SaveProblems, AFailingSaveIsToldOnceAndTriedUntilItWorks) {
  FlakyDisk disk;
  // The engine is given a plain pointer, so it is detached before the store dies. The old store is
  // then reset before the new one is built, because a plain assignment would build the new one
  // while the old still held the folder's lock.
  if (engine) game::DataManager::SetPreferenceStore(*engine, nullptr);
  store.reset();
  store = std::make_unique<engine::PreferenceStore>(folder, "prefs.json", &disk);
  if (engine) game::DataManager::SetPreferenceStore(*engine, store.get());
  engine::LogCapture log;
  auto& dm = Launch();
  dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 77));
  Run(1.0);
  EXPECT_EQ(disk.opens, 1);
  EXPECT_EQ(Notices(dm), std::vector<std::string>{game::DataManager::kNoticeCannotSave});
  // With the 1.0 s already run, this ends 0.5 s short of the retry delay, so no second attempt is
  // due. The next 2.0 s carry the time 1.5 s past it.
  Run(game::DataManager::kRetryDelay - 1.5);
  EXPECT_EQ(disk.opens, 1) << "no write on every check while it fails";
  Run(2.0);
  EXPECT_EQ(disk.opens, 2) << "tried again";
  // Added while the disk still fails, so the save that works must write the current state: 600 +
  // 77 + 23 = 700.
  dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 23));
  disk.failing = false;
  Run(game::DataManager::kRetryDelay + 0.5);
  EXPECT_EQ(CoinsIn(folder / "prefs.json"), 700) << "the next save that works carries the newest coins";
  EXPECT_TRUE(Notices(dm).empty()) << "told once per run";
  EXPECT_TRUE(log.Contains("saved again")) << log.Text();
}

// Two copies of the game on one folder: the first buys (600 -> 100) and keeps going; the
// second launches, plays and quits. The purchase stays.
TEST_F(SaveProblems, ASecondCopyOfTheGameSavesNothing) {
  // The child reports through this pipe that its purchase is on disk.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The folder's lock is released before the fork, so that the child can be the first to take it.
  store.reset();
  if (engine) game::DataManager::SetPreferenceStore(*engine, nullptr);
  const pid_t first = ::fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    engine::Log::SetEnabled(false);
    OpenStore();
    auto& dm = Launch();
    const bool bought = dm.PlayerData().BuyItem(ItemStack(ItemID::Ball_1, 1), ItemStack(ItemID::Coin, 500));
    const char ok = bought && dm.Save() ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    // The child never returns into gtest, which would run the rest of the tests twice. It keeps
    // its store open, and so the folder locked, until the parent kills it.
    for (;;) Run(0.25);
  }
  ::close(ready[1]);
  char ok = 0;
  // Waits until the child has bought and saved. The parent has closed its own write end, so if the
  // child dies early, read returns 0 and the test fails instead of hanging.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');
  {
    OpenStore();
    EXPECT_TRUE(store->lockedOut());
    auto& dm = Launch();
    EXPECT_EQ(Notices(dm), std::vector<std::string>{game::DataManager::kNoticeOpenTwice});
    // Makes a change worth saving, then gives it three chances to reach the disk: the running
    // frames, the quit and a direct Save.
    dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 5));
    Run(2.0);
    engine->SendApplicationQuit();
    EXPECT_FALSE(dm.Save());
    EXPECT_TRUE(Notices(dm).empty()) << "no second notice about saving";
  }
  engine.reset();
  EXPECT_EQ(CoinsIn(folder / "prefs.json"), 100) << "the second copy did not overwrite the purchase";
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  // SIGKILL cannot be caught, so the first copy gets no chance to save again on its way out.
  EXPECT_EQ(CoinsIn(folder / "prefs.json"), 100);
}

TEST_F(SaveProblems, TheNoticeShowsOnceOnTheNoticeLine) {
  engine::LogCapture log;
  StoreRichPlayerThen(7);
  auto& dm = Launch();
  dm.PlayerData();
  auto& notifier = engine->CreateObject("Notices").AddComponent<game::SaveNotice>();
  auto& canvas = engine->CreateObjectDeferred("Canvas", nullptr);
  auto& label = engine->CreateObjectDeferred("notify", &canvas.transform()).AddComponent<engine::Text>();
  auto& line = canvas.AddComponent<game::TextNotify>();
  // The label is wired before FinishConstruction, so the line has it from the start.
  line.txt_Notify = &label;
  engine->FinishConstruction(canvas);
  // Checks 0.5 s before the settle time, then 0.5 s after it.
  Run(notifier.settle - 0.5);
  EXPECT_FALSE(line.IsShowing()) << "not before the screen settled";
  Run(1.0);
  ASSERT_TRUE(line.IsShowing());
  EXPECT_EQ(label.text, game::DataManager::kNoticeUnreadable) << "the term (no table loaded: itself)";
  Run(5.0);
  EXPECT_FALSE(line.IsShowing()) << "once";
}

}  // namespace
