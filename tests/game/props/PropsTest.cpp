// The props and the water on the headless physics world: parallax layers against a moving
// camera, the splash rules heard through a recording sound system, the cage, the car and
// its stopper, the swivels and the rope car.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/mechanisms/AutoRotation.h"
#include "game/mechanisms/MoveVelocity.h"
#include "game/props/BoatCS.h"
#include "game/props/CageCS.h"
#include "game/props/CarNormal.h"
#include "game/props/CarRope.h"
#include "game/props/ParallaxBackground.h"
#include "game/props/WaterEffects.h"
#include "game/props/WaterSplash.h"
#include "game/props/WoodSwivel.h"
#include "game/props/WoolSwivel2.h"
#include "tests/game/ball/BallTestSupport.h"
#include "tests/support/SilentWav.h"

namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

// Swaps the base fixture's sound for an audio system on a headless backend that records what is
// played. The clips are silent files written for the test, so a test can count sounds and read
// their volume and pitch without a sound device.
class PropsWorld : public balltest::BallWorld {
 protected:
  void SetUp() override {
    BallWorld::SetUp();
    sound.reset();
    // The process id and test name keep test processes running side by side out of each other's
    // files. A parameterised test's name holds a slash, as in "Name/0", which gives a nested path;
    // create_directories makes every level of it.
    m_folder = std::filesystem::temp_directory_path() /
               ("bq_props_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_folder);
    // The length matters though nothing is heard: at one second a clip outlasts the 0.2 s in which
    // the sideways test expects a single sound.
    for (const char* c : {"splash_1", "splash_2", "splash_3", "cage_break", "swivel_creak"})
      testsupport::WriteSilentWav(m_folder / (std::string(c) + ".wav"), 1.0f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    // Taken before the move below hands the backend to the audio system. It does not own it, so it
    // may be used only while audio_ lives.
    backend_ = backend.get();
    audio_ = std::make_unique<engine::AudioSystem>(engine, std::move(backend));
    audio_->SetClipFolder(m_folder);
  }
  void TearDown() override {
    // The audio system goes before its clip folder is deleted and before the base fixture tears
    // down the engine it was built on.
    audio_.reset();
    std::filesystem::remove_all(m_folder);
    BallWorld::TearDown();
  }

  engine::GameObject& Make(const std::string& name, Vec2 at) {
    const nlohmann::json doc = {
        {"root", {{"template", "templates/props/" + name + ".json"}, {"position", {at.x, at.y}}}}};
    auto r = engine::Templates::InstantiateDocument(engine, doc, name + " in a test");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    if (!r.ok()) return engine.CreateObject("missing " + name);
    return *r.root;
  }
  /// A water area 10 wide and 4 deep, centred on `at`, made as a level makes it.
  game::WaterEffects& Water(Vec2 at, int precache = 30) {
    // Collider and sprite get the same size, so the drawn water matches the area that bodies
    // enter. With `at` at y = 0 the surface is at y = 2 and the bottom at y = -2. A floating range
    // of 0 keeps the surface still, so that splash heights can be predicted.
    const nlohmann::json doc = {{"root",
                                 {{"template", "templates/props/Water.json"},
                                  {"position", {at.x, at.y}},
                                  {"overrides",
                                   {{"BoxCollider2D.size", {10, 4}},
                                    {"SpriteRenderer.size", {10, 4}},
                                    {"WaterEffects.SplashFXPrecache", precache},
                                    {"WaterEffects.FloatingRange", 0.0}}}}}};
    auto r = engine::Templates::InstantiateDocument(engine, doc, "water in a test");
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    return *r.root->GetComponent<game::WaterEffects>();
  }
  int SplashSounds() const {
    int n = 0;
    // Matches on the file's stem, so cage and swivel sounds are not counted. The bool adds 1 for a
    // match and 0 otherwise.
    for (const auto& r : backend_->played())
      n += std::filesystem::path(r.file).stem().string().starts_with("splash");
    return n;
  }

  std::filesystem::path m_folder;
  engine::HeadlessAudioBackend* backend_ = nullptr;
  std::unique_ptr<engine::AudioSystem> audio_;
};

// ---- parallax ----

struct WrapCase {
  // Share of the camera's movement that the layer follows: 1 keeps it fixed on the screen, 0
  // leaves it fixed in the world.
  float percent;
  float cameraMove;  // x per frame
  int frames;
  float size;
};

class ParallaxTest : public PropsWorld, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ParallaxTest, FollowsTheCameraByItsPercentAndWrapsAtMostOnceAFrame) {
  const WrapCase c = GetParam();
  auto& camGo = engine.CreateObject("Camera");
  camGo.AddComponent<engine::Camera>();
  auto& layerGo = engine.CreateObject("Layer");
  auto& layer = layerGo.AddComponent<game::ParallaxBackground>();
  layer.parallaxPercent = {c.percent, 1.0f};
  layer.sizeImg = c.size;
  engine.Frame(0.02f);  // first frame: the layer finds the camera
  float expected = 0.0f;
  for (int i = 0; i < c.frames; ++i) {
    const float before = layerGo.transform().position().x;
    camGo.transform().SetPosition({camGo.transform().position().x + c.cameraMove, 0.0f, -10.0f});
    engine.Frame(0.02f);
    const float camX = camGo.transform().position().x;
    const float x = layerGo.transform().position().x;
    // Where the layer would be without wrapping, so `jump` is the wrap alone. With percent 0.65
    // and a camera step of 2 the layer moves 1.3 and falls 0.7 behind each frame. After 17 frames
    // it lags by 11.9, still within half of 24; the 18th would make it 12.6, so the layer has to
    // jump 24 forward and ends 11.4 ahead.
    expected = before + c.cameraMove * c.percent;
    const float jump = x - expected;
    // Either no wrap or exactly one width, in the camera's direction.
    EXPECT_TRUE(std::fabs(jump) < 1e-3f || std::fabs(std::fabs(jump) - c.size) < 1e-3f)
        << "frame " << i << " jump " << jump;
    // One wrap a frame keeps the layer within half a width of the camera only while it drifts by
    // less than that per frame. The case moving 40 at percent 0 drifts 40 against a half width of
    // 12, so it is left out of this check.
    if (std::fabs(c.cameraMove * (1 - c.percent)) < c.size * 0.5f)
      EXPECT_LE(std::fabs(camX - x), c.size * 0.5f + 1e-3f) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallaxTest,
                         ::testing::Values(WrapCase{1.0f, 3.0f, 40, 24.0f},  // fixed on screen: never wraps
                                           WrapCase{0.0f, 1.5f, 60,
                                                    24.0f},  // fixed in the world: wraps along
                                           WrapCase{0.65f, 2.0f, 80, 24.0f},  // the middle layer
                                           WrapCase{0.3f, -2.5f, 80, 24.0f},  // going left
                                           WrapCase{0.0f, 40.0f, 5, 24.0f}    // a jump of more than a width
                                           ));

TEST_F(PropsWorld, ALayerAtPercentOneStaysPutOnTheScreen) {
  auto& camGo = engine.CreateObject("Camera");
  camGo.AddComponent<engine::Camera>();
  auto& layerGo = engine.CreateObject("Layer");
  layerGo.transform().SetPosition({2.0f, 1.0f, 0.0f});
  auto& layer = layerGo.AddComponent<game::ParallaxBackground>();
  layer.parallaxPercent = {1.0f, 1.0f};
  layer.sizeImg = 24.0f;
  engine.Frame(0.02f);
  for (int i = 0; i < 30; ++i) {
    // The camera ends 20.3 to the right, well past half the layer's width of 24. The unchanged x
    // offset of 2 therefore shows that wrapping goes by the distance to the camera and not by the
    // distance travelled. The sine moves the camera up and down to test the y percent as well.
    camGo.transform().SetPosition({i * 0.7f, std::sin(i * 0.3f) * 3.0f, -10.0f});
    engine.Frame(0.02f);
    const engine::Vec3 d = layerGo.transform().position() - camGo.transform().position();
    EXPECT_NEAR(d.x, 2.0f, 1e-3f);
    EXPECT_NEAR(d.y, 1.0f, 1e-3f);
  }
}

TEST_F(PropsWorld, TheLevelTemplateHasBothThemesLayersAndKeepsOne) {
  auto& camGo = engine.CreateObject("Camera");
  camGo.AddComponent<engine::Camera>();
  camGo.transform().SetPosition({5.0f, 3.0f, -10.0f});
  auto r = engine::Templates::Instantiate(engine, "templates/props/Parallax.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  engine.Frame(0.02f);
  std::vector<game::ParallaxBackground*> active, all;
  // The flag says whether inactive objects are included, so the two lists tell the layers left on
  // from those switched off.
  r.root->GetComponentsInChildren(active, false);
  r.root->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 6u);
  EXPECT_EQ(active.size(), 3u);  // no Map above: GrassField's
  for (auto* bg : active) {
    EXPECT_NEAR(bg->sizeImg, 24.0f, 1e-3f);
    EXPECT_NEAR(bg->transform().position().x, 5.0f, 1e-3f);
  }
}

// ---- water ----

TEST(WaterPower, SidewaysPowerIsSpeedOverFiveWithinATenthAndAHalf) {
  // The sign of the speed is dropped and the result is held between 0.1 and 0.5: -2 gives 2 / 5 =
  // 0.4, 10 would give 2 and is cut to 0.5, 0.3 would give 0.06 and is raised to 0.1.
  struct Case {
    float vx, power;
  } cases[] = {{2.0f, 0.4f}, {-2.0f, 0.4f}, {10.0f, 0.5f}, {2.5f, 0.5f},
               {0.3f, 0.1f}, {-1.0f, 0.2f}, {0.0f, 0.1f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::WaterEffects::SidewaysPower(c.vx), c.power) << c.vx;
}

TEST_F(PropsWorld, AFallingBodySplashesWithItsMomentumAndTheVolumeAndPitchFollowThePower) {
  game::WaterEffects& water = Water({0, 0});
  water.SplashFXSounds = {"splash_1"};
  water.SplashFXPowerToVolume = 0.8f;
  water.SplashFXPowerToPitch = 0.5f;
  auto& box = Box({0, 3.0f}, {1, 1}, RigidbodyType2D::Dynamic);
  auto* rb = box.GetComponent<engine::Rigidbody2D>();
  rb->SetMass(2.0f);
  // Without gravity the box still has its set speed of 5 when it reaches the water, which makes
  // the expected power exact.
  rb->SetGravityScale(0.0f);
  Steps(1);
  rb->SetVelocity({0.0f, -5.0f});
  // The box's bottom starts at 2.5 and the surface is at 2, so at speed 5 it enters after about
  // 0.1 s, or five steps. The remaining steps would show up a second splash.
  Steps(60);
  ASSERT_EQ(SplashSounds(), 1);
  const engine::PlayRecord& p = backend_->played().back();
  // Comes to 1.0 here, so the volume should be 0.8 and the pitch 0.5. Pitch is divided by the
  // power, so a heavier splash sounds lower.
  const float power = 0.1f * 5.0f * 2.0f;  // scale x downward speed x mass, at the moment it entered
  EXPECT_NEAR(p.volume, power * 0.8f, 0.08f);
  EXPECT_NEAR(p.pitch, 0.5f / power, 0.06f);
  // The index of the slot to use next: the splash took slot 0 and moved the ring on by one.
  EXPECT_EQ(water.nextSplash(), 1);
  EXPECT_EQ(water.splashes()[0]->plays(), 1);
  // Placed under the bottom of the body's bounds.
  EXPECT_NEAR(water.splashes()[0]->transform().position().y, 2.0f - 0.2f,
              0.12f);  // at the surface, within a step
}

TEST_F(PropsWorld, ARisingOrSlowBodyMakesNoSplashAndDoesNotTurnTheRing) {
  game::WaterEffects& water = Water({0, 0});
  // The box's top starts at -3, one unit under the water's bottom, and 30 steps at speed 3 lift it
  // by 1.8, so it enters while moving up.
  auto& box = Box({0, -3.5f}, {1, 1}, RigidbodyType2D::Dynamic);
  auto* rb = box.GetComponent<engine::Rigidbody2D>();
  rb->SetGravityScale(0.0f);
  Steps(1);
  rb->SetVelocity({0.0f, 3.0f});  // comes up from below
  Steps(30);
  auto& slow = Box({3, 2.6f}, {1, 1}, RigidbodyType2D::Dynamic);
  slow.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  Steps(1);
  slow.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, -0.05f});
  Steps(60);
  EXPECT_EQ(SplashSounds(), 0);
  EXPECT_EQ(water.nextSplash(), 0);
}

TEST_F(PropsWorld, SidewaysSplashesRiseAtTheLeadingEdgeAndABoatsTwoUnitsIn) {
  for (bool boat : {false, true}) {
    // The bool counts as 0 or 1, which puts the boat's water 100 units from the plank's, as both
    // stay in the same world.
    game::WaterEffects& water = Water({100.0f * boat, 0});
    // Kinematic, so neither buoyancy nor drag changes the speed. The hull spans y = 1 to 2, which
    // keeps it in the water from the start.
    auto& hull = Box({100.0f * boat, 1.5f}, {5, 1}, RigidbodyType2D::Kinematic);
    if (boat) hull.AddComponent<game::BoatCS>();
    Steps(2);
    hull.GetComponent<engine::Rigidbody2D>()->SetVelocity({3.0f, 0.0f});
    Steps(1);
    // Read one step after the hull starts moving, so that the count covers steps at full speed.
    // Asking for 4 splashes in 5 steps leaves room for one missed step.
    const int before = water.nextSplash();
    Steps(5);
    EXPECT_GE(water.nextSplash() - before, 4) << "one splash a step while it moves at 2 or more";
    // The slot used last is the one before nextSplash in a ring of 30, the default precache.
    // Adding 29 instead of subtracting 1 avoids a negative index: 6 gives 5, and 0 gives 29.
    const int last = (water.nextSplash() + 29) % 30;
    const float x = water.splashes()[static_cast<std::size_t>(last)]->transform().position().x;
    const float centre = hull.transform().position().x;
    EXPECT_NEAR(x - centre, boat ? 1.5f : 2.5f, 0.1f) << (boat ? "boat" : "plank");
  }
}

TEST_F(PropsWorld, SidewaysSplashesAreAllShownButSoundOneAtATime) {
  game::WaterEffects& water = Water({0, 0});
  water.SplashFXSounds = {"splash_1", "splash_2", "splash_3"};
  auto& hull = Box({0, 1.5f}, {2, 1}, RigidbodyType2D::Kinematic);
  Steps(2);
  hull.GetComponent<engine::Rigidbody2D>()->SetVelocity({4.0f, 0.0f});
  Steps(10);  // 0.2 s, shorter than a 1 s clip
  int shown = 0;
  // Adds up the plays of the whole pool, so the total holds however the splashes were spread over
  // the slots.
  for (const auto& s : water.splashes()) shown += s->plays();
  EXPECT_GE(shown, 9);
  EXPECT_EQ(SplashSounds(), 1);
}

TEST_F(PropsWorld, NoPrecacheNoSplashAndNoClipsNoSound) {
  game::WaterEffects& none = Water({0, 0}, 0);
  EXPECT_TRUE(none.splashes().empty());
  game::WaterEffects& silent = Water({50, 0});
  silent.SplashFXSounds.clear();
  // Both waters get the same fall in the same steps. The boxes start 0.5 above the surface and
  // reach it at speed 6 in under 0.1 s, well within the 40 steps below.
  for (float x : {0.0f, 50.0f}) {
    auto& box = Box({x, 3.0f}, {1, 1}, RigidbodyType2D::Dynamic);
    box.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    Steps(1);
    box.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, -6.0f});
  }
  Steps(40);
  EXPECT_EQ(none.nextSplash(), 0);
  EXPECT_EQ(silent.splashes()[0]->plays(), 1);  // shown
  EXPECT_EQ(SplashSounds(), 0);                 // but not heard
}

TEST_F(PropsWorld, TheSurfaceBobsBetweenRestAndRangeBelowAndTheBuoyancyFollows) {
  game::WaterEffects& water = Water({0, 0});
  // Set after the water was made, so both values have to be read again while it runs and not just
  // once at the start.
  water.FloatingRange = 1.0f;
  water.FloatingSpeed = 1.0f;
  auto* fx = water.gameObject().GetComponent<engine::BuoyancyEffector2D>();
  EXPECT_FLOAT_EQ(water.surfaceLevel(), 2.0f);  // the top of the box
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    lo = std::min(lo, fx->surfaceLevel);
    hi = std::max(hi, fx->surfaceLevel);
    // The level was set during the step that has just run, while the clock has since moved on, so
    // it is compared with the surface one fixed step earlier.
    EXPECT_NEAR(fx->surfaceLevel, water.SurfaceAt(engine.time().fixedTime - engine.time().fixedDeltaTime),
                0.04f);
  }
  // The 60 steps make 1.2 s, which has to be enough for the surface to reach both ends of its
  // travel: its rest level of 2 and, one FloatingRange lower, 1.
  EXPECT_NEAR(hi, 2.0f, 0.02f);
  EXPECT_NEAR(lo, 1.0f, 0.02f);
  EXPECT_FLOAT_EQ(water.SurfaceAt(0.0), 1.5f);  // starts at half depth
}

// ---- cage, cars and swivels ----

TEST_F(PropsWorld, TheCageBreaksOnceAndIsGoneHalfASecondLater) {
  auto& cage = Make("CageCS", {0, 2});
  auto* c = cage.GetComponent<game::CageCS>();
  auto& ball = CodeBall({0, 4});
  (void)ball;
  Run(0.6);
  ASSERT_TRUE(c->broken());
  // The cage has to outlive its break: still there at 0.7 s, gone at 1.2 s. A break at 0.6 s at
  // the latest, plus half a second, ends by 1.1 s. The extra 0.1 s here also gives the ball time
  // to touch the broken cage again, which must not add a second sound.
  Run(0.1);
  EXPECT_EQ(backend_->played().size(), 1u) << "one break, one sound";
  EXPECT_NE(engine.FindObjectOfType<game::CageCS>(), nullptr);
  Run(0.5);
  EXPECT_EQ(engine.FindObjectOfType<game::CageCS>(), nullptr);
}

TEST_F(PropsWorld, AStopperHaltsACarThatWouldDriveBackAndTheNextOnDrivesItAgain) {
  Ground(0.0f);
  auto& carGo = Make("CarNormal", {0, 0.05f});
  auto* car = carGo.GetComponent<game::CarNormal>();
  car->CanMoveBack = true;
  Make("StopCar", {5, 0});
  Steps(2);
  car->OnOff(true);
  // Three seconds, long enough for the car to drive up to the stopper at x = 5 and come to rest.
  Steps(150);
  auto* rb = carGo.GetComponent<engine::Rigidbody2D>();
  EXPECT_NEAR(rb->velocity().x, 0.0f, 0.01f);
  const float stopped = carGo.transform().position().x;
  EXPECT_LT(stopped, 5.0f);
  EXPECT_GT(stopped, 2.0f);
  // A speed of zero could also be a moment of turning round, so the position is checked again a
  // second later.
  Steps(50);
  EXPECT_NEAR(carGo.transform().position().x, stopped, 0.02f) << "stays stopped";
  // With CanMoveBack set, switching off drives the car in reverse, and it has to cover more than
  // half a unit in 0.4 s.
  car->OnOff(false);  // may move back: it does
  Steps(20);
  EXPECT_LT(carGo.transform().position().x, stopped - 0.5f);
}

TEST_F(PropsWorld, WoodSwivelTurnsOnlyWhileOn) {
  auto& go = Make("WoodSwivel", {0, 3});
  auto* s = go.GetComponent<game::WoodSwivel>();
  Steps(10);
  EXPECT_NEAR(go.transform().localEulerAngles().z, 0.0f, 1e-4f);
  s->OnOff(true);
  Steps(25);
  // 25 steps are half a second, so 60 degrees a second give 30. The tolerance is a little over one
  // step's turn of 1.2 degrees.
  EXPECT_NEAR(go.transform().localEulerAngles().z, 60.0f * 0.5f, 1.5f);
  s->OnOff(false);
  const float z = go.transform().localEulerAngles().z;
  Steps(25);
  // Switching off freezes the swivel at its angle; it does not turn back to 0.
  EXPECT_FLOAT_EQ(go.transform().localEulerAngles().z, z);
}

TEST_F(PropsWorld, WoolSwivelWithoutMoveBackStaysSwungAndEachSwingSoundsOnce) {
  for (bool back : {true, false}) {
    auto& go = Make("WoolSwivel2", {10.0f * back, 3});
    auto* s = go.GetComponent<game::WoolSwivel2>();
    s->moveBack = back;
    Steps(2);
    // Forgets the sounds of the previous pass, so that the count at the end belongs to this
    // swivel.
    backend_->ClearPlayed();
    s->OnOff(true);
    s->OnOff(true);  // already on: nothing
    Run(0.7);
    EXPECT_NEAR(go.transform().localEulerAngles().z, 90.0f, 0.5f);
    s->OnOff(false);
    Run(0.7);
    EXPECT_NEAR(go.transform().localEulerAngles().z, back ? 0.0f : 90.0f, 0.5f) << back;
    // With moveBack the swing out and the swing back sound once each. Without it, switching off
    // starts no swing and so adds no sound.
    EXPECT_EQ(backend_->played().size(), back ? 2u : 1u);
  }
}

TEST_F(PropsWorld, ARopeCarIsHeldUntilOnAndLockedAgainWhenOff) {
  // A slope the car would roll down.
  auto& slope = engine.CreateObject("Slope");
  // The line runs through the origin and drops 1 for every 2 units to the right, so the car placed
  // just above it would roll towards larger x.
  slope.AddComponent<engine::EdgeCollider2D>().SetPoints({{-20, 10}, {20, -10}});
  auto& carGo = Make("CarRope", {0, 0.25f});
  auto* car = carGo.GetComponent<game::CarRope>();
  Steps(50);
  // Measured after a second of settling, so the car's first drop onto the slope does not count as
  // rolling.
  const float held = carGo.transform().position().x;
  Steps(50);
  EXPECT_NEAR(carGo.transform().position().x, held, 0.05f);
  car->OnOff(true);
  EXPECT_TRUE(car->status);
  Steps(60);
  EXPECT_GT(carGo.transform().position().x, held + 0.5f) << "rolls down";
  car->OnOff(false);
  // Switching off locks the car by making both wheel bodies static, which takes effect at once,
  // before another step runs.
  EXPECT_EQ(car->wheelL->bodyType(), RigidbodyType2D::Static);
  EXPECT_EQ(car->wheelR->bodyType(), RigidbodyType2D::Static);
}

}  // namespace
