// The pressure plate: pressed by the first collider on it, raised when the last leaves,
// its plate moved down 0.2 in 0.1 s, the sound on pressing only; anything the layers let in
// counts; a plate that was switched off while pressed counts afresh when it comes back.
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/mechanisms/SwitchCS.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

// Puts one pressure plate on flat ground, wired to a recorder that keeps what the plate sends, and
// checks its count, height, sound and messages together. Some tests let real bodies fall on it, so
// the physics raises the enter and leave events; others call the two trigger handlers directly to
// control the timing. Time has to run after each event, because the plate moves before its targets
// hear of a press.
class PressurePlate : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    Ground(0.0f);
    engine::GameObject& go = Make("SwitchCS", {0, 0});
    plate = go.GetComponent<game::SwitchCS>();
    target = &Recorder();
    plate->lstObj = {&target->gameObject()};
    Run(0.2);
  }
  engine::GameObject& Crate(float x) {
    return Box({x, 1.0f}, {0.6f, 0.6f}, engine::RigidbodyType2D::Dynamic, "Crate");
  }
  float KnotY() const { return plate->knot->localPosition().y; }
  // Keeps the order and any repeats, so comparing the whole list also catches a value sent twice.
  std::vector<bool> Values() const {
    std::vector<bool> v;
    for (const auto& c : target->calls) v.push_back(c.second);
    return v;
  }

  game::SwitchCS* plate = nullptr;
  switchtest::RecordingSwitch* target = nullptr;
};

TEST_F(PressurePlate, TwoCratesHoldItDownUntilTheLastOneLeaves) {
  engine::GameObject& first = Crate(-0.3f);
  Run(0.6);
  EXPECT_TRUE(plate->Status());
  EXPECT_EQ(plate->amountObjPress, 1);
  EXPECT_NEAR(KnotY(), game::SwitchCS::kPressedY, 1e-4f);
  EXPECT_EQ(Values(), std::vector<bool>{true});
  EXPECT_EQ(clips->Count("switch"), 1);

  // Centres at -0.3 and 0.3 with crates 0.6 wide put their sides edge to edge at x = 0, so both
  // can lie on the plate and neither on the other.
  engine::GameObject& second = Crate(0.3f);
  Run(0.6);
  EXPECT_EQ(plate->amountObjPress, 2);
  EXPECT_EQ(Values(), std::vector<bool>{true}) << "already down: nothing more is sent";

  engine.Destroy(&first);
  Run(0.3);
  EXPECT_TRUE(plate->Status()) << "one crate still holds it";
  EXPECT_EQ(Values(), std::vector<bool>{true});

  engine.Destroy(&second);
  Run(0.3);
  EXPECT_FALSE(plate->Status());
  EXPECT_EQ(plate->amountObjPress, 0);
  EXPECT_NEAR(KnotY(), 0.0f, 1e-4f);
  EXPECT_EQ(Values(), (std::vector<bool>{true, false}));
  EXPECT_EQ(clips->Count("switch"), 1) << "no sound on release";
}

TEST_F(PressurePlate, ThePlateSinksInATenthOfASecondAndOnlyThenSwitches) {
  engine::Collider2D& any = *plate->GetComponent<engine::BoxCollider2D>();
  // The plate's own collider serves only as an argument: nothing lies on the plate, so no physics
  // event disturbs the timing.
  plate->OnTriggerEnter2D(any);
  Run(0.05);
  EXPECT_LT(KnotY(), -0.05f);
  EXPECT_GT(KnotY(), game::SwitchCS::kPressedY + 0.01f) << "halfway down";
  EXPECT_TRUE(target->calls.empty()) << "the targets hear of it when the plate is down";
  // 0.05 + 0.07 = 0.12 s, just past the tenth the plate needs.
  Run(0.07);
  EXPECT_NEAR(KnotY(), game::SwitchCS::kPressedY, 1e-4f);
  EXPECT_EQ(Values(), std::vector<bool>{true});
}

TEST_F(PressurePlate, ReleasedWithinTheTenthOnlyTheOffReachesTheTargets) {
  engine::Collider2D& any = *plate->GetComponent<engine::BoxCollider2D>();
  plate->OnTriggerEnter2D(any);
  Run(0.05);
  // The release comes halfway through the sinking, so the pending on is dropped. The sound is
  // still counted once, which shows that it starts with the press and not when the plate is down.
  plate->OnTriggerExit2D(any);
  Run(0.3);
  EXPECT_EQ(Values(), std::vector<bool>{false});
  EXPECT_EQ(clips->Count("switch"), 1);
  EXPECT_NEAR(KnotY(), 0.0f, 1e-4f);
}

TEST_F(PressurePlate, TheBallPressesItLikeAnythingElse) {
  TemplateBall({0, 1.5f});
  Run(1.0);
  EXPECT_TRUE(plate->Status());
  EXPECT_EQ(Values(), std::vector<bool>{true});
}

TEST_F(PressurePlate, ALeaveWithNothingCountedChangesNothing) {
  engine::Collider2D& any = *plate->GetComponent<engine::BoxCollider2D>();
  plate->OnTriggerExit2D(any);
  Run(0.3);
  EXPECT_EQ(plate->amountObjPress, 0) << "never below 0";
  EXPECT_FALSE(plate->Status());
  EXPECT_TRUE(target->calls.empty());
}

TEST_F(PressurePlate, APlateSwitchedOffWhilePressedCountsAfreshWhenBack) {
  // While its object is inactive the plate hears no leaving: it would stay down for ever.
  engine::GameObject& crate = Crate(0.0f);
  Run(0.6);
  ASSERT_TRUE(plate->Status());
  plate->gameObject().SetActive(false);
  // The order matters: the crate goes while the plate is inactive, so its leaving is not heard and
  // a kept count would stay at 1.
  engine.Destroy(&crate);
  Run(0.2);
  plate->gameObject().SetActive(true);
  Run(0.3);
  EXPECT_FALSE(plate->Status()) << "nothing lies on it: it rose";
  EXPECT_EQ(plate->amountObjPress, 0);
  EXPECT_EQ(Values(), (std::vector<bool>{true, false}));
}

TEST_F(PressurePlate, APlateSwitchedOffUnderACrateStaysDownAndRisesWhenTheCrateGoes) {
  engine::GameObject& crate = Crate(0.0f);
  Run(0.6);
  plate->gameObject().SetActive(false);
  Run(0.1);
  plate->gameObject().SetActive(true);
  Run(0.3);
  EXPECT_TRUE(plate->Status());
  // If the old count survived and the crate entered again it would be 2, and the single leave
  // below would bring it only to 1, with the plate still down.
  EXPECT_EQ(plate->amountObjPress, 1) << "the crate counted once, not twice";
  engine.Destroy(&crate);
  Run(0.3);
  EXPECT_FALSE(plate->Status());
  EXPECT_EQ(Values(), (std::vector<bool>{true, false}));
}

}  // namespace
