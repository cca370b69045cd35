// The camera keeps its half-height at any window shape, maps world and screen both ways,
// and its follow component respects the right boundary and comes to rest after a shake, holds
// the view through a hop inside its dead zone and leads the ball in its direction of travel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"

namespace {

struct AspectCase {
  int w, h;
  float viewportW, viewportH;  // expected letterboxed area
};

TEST(Camera, WorldScreenRoundTripAtSeveralAspects) {
  const AspectCase cases[] = {
      {1280, 720, 1280, 720},                   // 16:9
      {1024, 768, 1024, 768},                   // 4:3, the narrowest without bars
      {2520, 1080, 2520, 1080},                 // 21:9, the widest without bars
      {800, 800, 800, 600},                     // square: bars above and below
      {3200, 1000, 1000 * 21.0f / 9.0f, 1000},  // wider than 21:9: bars at the sides
  };
  engine::Engine e;
  auto& cam = e.CreateObject("Cam").AddComponent<engine::Camera>();
  cam.orthographicSize = 5;
  cam.transform().SetPosition({3, -2, -10});
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    cam.SetScreenSize(c.w, c.h);
    EXPECT_NEAR(cam.viewport().w, c.viewportW, 0.01f);
    EXPECT_NEAR(cam.viewport().h, c.viewportH, 0.01f);
    // The top edge of the view is always orthographicSize above the centre.
    const engine::Vec2 top = cam.WorldToScreen(engine::Vec2{3, 3});
    EXPECT_NEAR(top.y, cam.viewport().y, 0.01f);
    // One world unit spans the same pixels across and up: no stretching.
    const engine::Vec2 o = cam.WorldToScreen(engine::Vec2{0, 0});
    const engine::Vec2 x1 = cam.WorldToScreen(engine::Vec2{1, 0}), y1 = cam.WorldToScreen(engine::Vec2{0, 1});
    EXPECT_NEAR(x1.x - o.x, o.y - y1.y, 1e-3f);
    for (engine::Vec2 p : {engine::Vec2{3, -2}, engine::Vec2{-4.5f, 1.25f}, engine::Vec2{10, 7}}) {
      const engine::Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(p));
      EXPECT_NEAR(back.x, p.x, 1e-4f);
      EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
  }
}

struct FollowRig {
  engine::Engine e;
  engine::Camera* cam;
  engine::CameraFollow* follow;
  engine::Transform* ball;
  FollowRig() {
    auto& camObj = e.CreateObject("Cam");
    cam = &camObj.AddComponent<engine::Camera>();
    follow = &camObj.AddComponent<engine::CameraFollow>();
    ball = &e.CreateObject("Ball").transform();
    follow->offset = {0, 0};
    follow->smoothTime = 0.1f;
    follow->AddTarget(ball);
  }
};

TEST(CameraFollow, ViewNeverPassesTheRightBoundary) {
  FollowRig rig;
  rig.follow->SetRightBoundary(20.0f);
  engine::HeadlessLoop loop(rig.e);
  for (float x : {0.0f, 10.0f, 40.0f}) {
    rig.ball->SetPosition({x, 1, 0});
    loop.RunFrames(180);
    const float right = rig.cam->ViewRect().x + rig.cam->ViewRect().w;
    EXPECT_LE(right, 20.0f + 1e-3f) << "ball at " << x;
    if (x + rig.cam->halfWidth() <= 20.0f) {
      EXPECT_NEAR(rig.cam->transform().position().x, x, 0.01f);
    }
  }
  // Far beyond the boundary the view rests against it.
  EXPECT_NEAR(rig.cam->ViewRect().x + rig.cam->ViewRect().w, 20.0f, 1e-3f);
}

TEST(CameraFollow, InfluenceWeightsTheTargets) {
  FollowRig rig;
  auto& other = rig.e.CreateObject("Other").transform();
  rig.ball->SetPosition({0, 0, 0});
  other.SetPosition({8, 4, 0});
  rig.follow->AddTarget(&other, 3.0f, 0.0f);  // pulls x three times as hard, y not at all
  const engine::Vec2 aim = rig.follow->DesiredPosition();
  EXPECT_NEAR(aim.x, 6.0f, 1e-4f);
  EXPECT_NEAR(aim.y, 0.0f, 1e-4f);
}

TEST(CameraFollow, EarthquakeShakesThenReturnsToRest) {
  FollowRig rig;
  rig.ball->SetPosition({2, 1, 0});
  engine::HeadlessLoop loop(rig.e);
  loop.RunFrames(120);  // settle
  const engine::Vec2 rest = rig.cam->viewCenter();
  ASSERT_TRUE(rig.follow->Shake("Earthquake"));
  loop.RunFrames(5);
  EXPECT_TRUE(rig.follow->isShaking());
  EXPECT_GT((rig.cam->viewCenter() - rest).Length(), 0.01f);
  loop.RunFrames(120);
  EXPECT_FALSE(rig.follow->isShaking());
  EXPECT_EQ(rig.cam->shakeOffset(), engine::Vec2{});
  EXPECT_NEAR(rig.cam->viewCenter().x, rest.x, 1e-4f);
  EXPECT_NEAR(rig.cam->viewCenter().y, rest.y, 1e-4f);
  EXPECT_FALSE(rig.follow->Shake("NoSuchPreset"));
}

TEST(CameraFollow, AHopInsideTheDeadZoneLeavesTheViewWhereItWas) {
  FollowRig rig;
  rig.follow->deadZoneAbove = 2.6f;
  rig.follow->deadZoneBelow = 0.5f;
  rig.follow->deadZoneRecenter = 2.0f;
  rig.ball->SetPosition({0, 0, 0});
  engine::HeadlessLoop loop(rig.e);
  loop.RunFrames(1);  // started, centred on the ball at rest
  const float dt = 1.0f / 60.0f;
  // A hop: up 2.5 units and down again in a second, on a parabola.
  float lowest = 0, highest = 0;
  for (int i = 1; i <= 60; ++i) {
    const float t = static_cast<float>(i) * dt;
    rig.ball->SetPosition({0, 10.0f * t * (1.0f - t), 0});
    loop.RunFrames(1);
    const float y = rig.cam->transform().position().y;
    lowest = std::min(lowest, y), highest = std::max(highest, y);
  }
  EXPECT_NEAR(highest, 0.0f, 0.02f) << "the ground line does not follow the hop";
  EXPECT_NEAR(lowest, 0.0f, 0.02f);
  // A fall leaves the zone at once and is followed; the view then settles on the new height.
  for (int i = 1; i <= 30; ++i) {
    rig.ball->SetPosition({0, -0.2f * static_cast<float>(i), 0});
    loop.RunFrames(1);
  }
  EXPECT_LT(rig.cam->transform().position().y, -4.0f) << "a drop is followed";
  // Landing on a step 1.25 up: at rest there, the view comes along within a second or so.
  rig.ball->SetPosition({0, -6.0f + 1.25f, 0});
  loop.RunFrames(120);
  EXPECT_NEAR(rig.cam->transform().position().y, -4.75f, 0.05f);
}

TEST(CameraFollow, TheViewLeadsInTheDirectionOfTravelAndKeepsItWhenStopping) {
  FollowRig rig;
  rig.follow->lookAhead = 2.5f;
  rig.follow->lookAheadSmoothTime = 0.3f;
  rig.ball->SetPosition({0, 0, 0});
  engine::HeadlessLoop loop(rig.e);
  loop.RunFrames(1);
  EXPECT_FLOAT_EQ(rig.follow->lead(), 0.0f);
  float x = 0;
  auto roll = [&](float speed, int frames) {
    for (int i = 0; i < frames; ++i) {
      x += speed / 60.0f;
      rig.ball->SetPosition({x, 0, 0});
      loop.RunFrames(1);
    }
  };
  roll(5.0f, 120);
  EXPECT_NEAR(rig.follow->lead(), 2.5f, 0.05f);
  // The follow's own smoothing trails a moving ball a little; the lead comes on top.
  EXPECT_GT(rig.cam->transform().position().x, x + 1.8f) << "the ball sits behind the centre";
  roll(0.0f, 120);  // stopped: the lead stays, no swing back
  EXPECT_NEAR(rig.follow->lead(), 2.5f, 0.05f);
  roll(0.5f, 60);  // creeping back below the threshold: still ahead to the right
  EXPECT_GT(rig.follow->lead(), 2.4f);
  roll(-5.0f, 120);
  EXPECT_NEAR(rig.follow->lead(), -2.5f, 0.05f) << "turning round swings the lead over";
  // A revival starts it afresh, and the right boundary still wins over the lead.
  rig.follow->CenterOnTargets();
  EXPECT_FLOAT_EQ(rig.follow->lead(), 0.0f);
  rig.follow->SetRightBoundary(x + rig.cam->halfWidth() + 1.0f);
  roll(5.0f, 120);
  EXPECT_LE(rig.cam->ViewRect().x + rig.cam->ViewRect().w, rig.follow->rightBoundary + 1e-3f);
}

}  // namespace
