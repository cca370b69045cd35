// The two switched movers, a table of on/off sequences each: where the mover ends, what it
// believes (`status`) and how many move sounds it started. Then the end point's place, the
// player's sound switch and a pooled sound that has passed to another player.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/mechanisms/ElevatorCS.h"
#include "game/mechanisms/MovePointSwitch.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

struct MoverCase {
  const char* name;
  bool elevator;                              // ElevatorCS, else MovePointSwitch
  bool back;                                  // CanBack / MoveBack
  std::vector<std::pair<float, bool>> calls;  // seconds from the start, value
  float endsAt;                               // 0 home, 1 the end point
  bool status;
  int sounds;  // move sounds started
};

class MoverCases : public switchtest::MechWorld, public ::testing::WithParamInterface<MoverCase> {
 protected:
  /// Home at x = 0, the end point at x = 4, 2 units a second: a trip takes 2 s.
  void Build(const MoverCase& c) {
    end = &Point({4, 0}, "End").transform();
    if (c.elevator) {
      engine::GameObject& go = Make("ElevatorCS", {0, 0});
      elevator = go.GetComponent<game::ElevatorCS>();
      elevator->endPoint = end;
      elevator->CanBack = c.back;
      moved = &go.transform();
    } else {
      engine::GameObject& go = Make("MovePointSwitch", {0, 0});
      point = go.GetComponent<game::MovePointSwitch>();
      point->endPoint = end;
      point->MoveBack = c.back;
      moved = point->ob.Get();
    }
    engine.Frame(0.01f);
  }
  game::IOnOffSwitch& Receiver() {
    if (elevator != nullptr) return *elevator;
    return *point;
  }
  bool Status() const { return elevator ? elevator->status : point->status; }

  engine::Transform* end = nullptr;
  engine::Transform* moved = nullptr;
  game::ElevatorCS* elevator = nullptr;
  game::MovePointSwitch* point = nullptr;
};

TEST_P(MoverCases, EndsWhereTheSequenceSendsIt) {
  const MoverCase& c = GetParam();
  Build(c);
  const char* clip = c.elevator ? "mover" : "mech_move";
  std::size_t next = 0;
  for (double t = 0; t < 6.0; t += 0.01) {
    while (next < c.calls.size() && c.calls[next].first <= t + 1e-6) Receiver().OnOff(c.calls[next++].second);
    engine.Frame(0.01f);
  }
  EXPECT_NEAR(moved->position().x, 4.0f * c.endsAt, 0.03f);
  EXPECT_EQ(Status(), c.status);
  EXPECT_EQ(clips->Count(clip), c.sounds);
  if (c.elevator) EXPECT_EQ(clips->Playing(clip), 0) << "stopped or arrived: silent";
}

INSTANTIATE_TEST_SUITE_P(
    OnOff, MoverCases,
    ::testing::Values(
        MoverCase{"PlatformOnArrives", false, true, {{0, true}}, 1, true, 1},
        MoverCase{"PlatformOffAfterArrivalGoesHome", false, true, {{0, true}, {2.5f, false}}, 0, false, 2},
        MoverCase{"PlatformOnAgainAtTheEndGoesHome", false, true, {{0, true}, {2.5f, true}}, 0, false, 2},
        MoverCase{"PlatformOnAgainMidwayTurnsBack", false, true, {{0, true}, {1, true}}, 0, false, 2},
        MoverCase{"PlatformOffAtHomeDoesNothing", false, true, {{0, false}}, 0, false, 0},
        MoverCase{"PlatformWithoutBackFreezesHalfway", false, false, {{0, true}, {1, false}}, 0.5f, true, 1},
        MoverCase{"PlatformWithoutBackLaterOnOnlyStops",
                  false,
                  false,
                  {{0, true}, {1, false}, {2, true}},
                  0.5f,
                  true,
                  1},
        MoverCase{"ElevatorOnArrives", true, true, {{0, true}}, 1, true, 1},
        MoverCase{"ElevatorOffAfterArrivalComesBack", true, true, {{0, true}, {2.5f, false}}, 0, true, 2},
        MoverCase{"ElevatorOffMidwayComesBack", true, true, {{0, true}, {1, false}}, 0, true, 1},
        MoverCase{"ElevatorWithoutBackStopsDead", true, false, {{0, true}, {1, false}}, 0.5f, false, 1},
        MoverCase{"ElevatorOffAtTheStartDoesNothing", true, true, {{0, false}}, 0, false, 0},
        MoverCase{"ElevatorOnWhileThereStartsNoSound", true, true, {{0, true}, {2.5f, true}}, 1, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class Movers : public switchtest::MechWorld {};

TEST_F(Movers, APlatformGoesToItsEndPointWhereverTheEndPointStandsInTheLevel) {
  // In a level the end point is another map object, not a child of the mover.
  auto& level = engine.CreateObject("Level");
  level.transform().SetPosition({-3, 1, 0});
  engine::GameObject& go = Make("MovePointSwitch", {10, 2}, &level.transform());
  go.transform().SetPosition({10, 2, 0});
  auto* mover = go.GetComponent<game::MovePointSwitch>();
  auto& end = engine.CreateObject("End", &level.transform());
  end.transform().SetPosition({14, 3, 0});
  mover->endPoint = &end.transform();
  engine.Frame(0.01f);
  mover->OnOff(true);
  Run(3.0);
  EXPECT_NEAR(mover->ob->position().x, 14.0f, 1e-3f);
  EXPECT_NEAR(mover->ob->position().y, 3.0f, 1e-3f);
  mover->OnOff(false);
  Run(3.0);
  EXPECT_EQ(mover->ob->localPosition(), (engine::Vec3{0, 0, 0})) << "home: the parent's origin";
}

TEST_F(Movers, AnElevatorMovesSilentlyWithThePlayersSoundOff) {
  auto& data = engine.CreateObject("Data").AddComponent<game::DataManager>();
  data.PlayerData().SettingSave.OnSound = false;
  engine::GameObject& go = Make("ElevatorCS", {0, 0});
  auto* lift = go.GetComponent<game::ElevatorCS>();
  lift->endPoint = &Point({0, 4}).transform();
  engine.Frame(0.01f);
  lift->OnOff(true);
  Run(0.5);
  EXPECT_GT(go.transform().position().y, 0.5f);
  EXPECT_EQ(clips->Count("mover"), 0);
}

TEST_F(Movers, AnElevatorPlaysItsOwnSourceOnlyWhileItTravels) {
  engine::GameObject& go = Make("ElevatorCS", {0, 0});
  auto* lift = go.GetComponent<game::ElevatorCS>();
  lift->endPoint = &Point({0, 2}).transform();
  engine.Frame(0.01f);
  ASSERT_EQ(lift->audioSource.Get(), go.GetComponent<engine::AudioSource>());
  lift->OnOff(true);
  Run(0.5);
  EXPECT_TRUE(lift->audioSource->isPlaying());
  Run(1.0);
  EXPECT_FALSE(lift->audioSource->isPlaying()) << "arrived";
}

TEST_F(Movers, APooledMoveSoundIsStoppedOnlyWhileThatPlayerStillPlaysIt) {
  // The sound manager hands players out and takes them back when their one-shot has played.
  auto& services = engine.CreateObjectDeferred("Services", nullptr);
  auto& manager = services.AddComponent<game::SoundManager>();
  manager.soundThemeFile.clear();
  manager.audioSound_Pref.path = "templates/audio/AudioRecycle.json";
  engine.FinishConstruction(services);
  engine::GameObject& go = Make("MovePointSwitch", {0, 0});
  auto* mover = go.GetComponent<game::MovePointSwitch>();
  mover->endPoint = &Point({20, 0}).transform();
  engine.Frame(0.01f);

  mover->OnOff(true);
  game::AudioRecycle* player = mover->audioRecycle.Get();
  ASSERT_NE(player, nullptr);
  Run(0.5);  // the 0.3 s move sound has ended: the player is back in the pool
  ASSERT_TRUE(player->InPool());
  game::AudioRecycle* other = manager.PlaySound("switch", false);
  ASSERT_EQ(other, player) << "the same player plays somebody else's sound now";
  mover->OnOff(true);  // turns back: a new move sound, the old one is not its to stop
  EXPECT_EQ(clips->Playing("switch"), 1) << "the other sound plays on";
  EXPECT_EQ(clips->Playing("mech_move"), 1);

  // While its own sound still plays, a new move does stop it.
  game::AudioRecycle* now = mover->audioRecycle.Get();
  mover->OnOff(true);
  EXPECT_EQ(clips->Playing("mech_move"), 1) << "the previous move sound was stopped";
  EXPECT_NE(now, nullptr);
}

}  // namespace
