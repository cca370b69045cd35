// The animator state machine: triggers are used once, bools and ints gate transitions,
// exit times wait for the clip, and each state plays its clip on the figure.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/render/Animator.h"
#include "engine/render/FigureRenderer.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// Runs an animator frame by frame in a headless loop and checks which state it reaches and which
// clip the figure plays. Rig puts a figure and an animator on one object and fills in the
// parameters, states and transitions that both tests use. Tests set parameters first and then run
// frames, since the state is read only after the loop has moved on.
struct Rig {
  engine::Engine e;
  engine::Animator* anim;
  engine::FigureRenderer* fig;
  Rig() {
    auto& obj = e.CreateObjectDeferred("Boss", nullptr);
    fig = &obj.AddComponent<engine::FigureRenderer>();
    fig->figure = {"anim/gate.json"};  // clips Idle (loop), Open (2 s, once), Opened
    anim = &obj.AddComponent<engine::Animator>();
    anim->parameters = {{"Go", AnimatorParameterType::Trigger},
                        {"Dead", AnimatorParameterType::Bool},
                        {"Status", AnimatorParameterType::Int}};
    // State and clip names are separate: Down plays the Idle clip.
    anim->states = {{"Idle", "Idle"}, {"Open", "Open", false}, {"Opened", "Opened"}, {"Down", "Idle"}};
    // Open leaves with no condition, only at exit time 1.0, the end of its clip. Down returns to
    // Idle only when both of its conditions hold.
    anim->transitions = {
        {"Idle", "Open", {{"Go", AnimatorConditionMode::If}}},
        {"Open", "Opened", {}, 1.0f},
        {"Any", "Down", {{"Dead", AnimatorConditionMode::If}}},
        {"Down",
         "Idle",
         {{"Dead", AnimatorConditionMode::IfNot}, {"Status", AnimatorConditionMode::Greater, 2}}},
    };
    e.FinishConstruction(obj);
  }
};

TEST(Animator, TriggerIsUsedOnceAndExitTimeWaitsForTheClip) {
  Rig r;
  engine::HeadlessLoop loop(r.e);
  loop.RunFrames(2);
  EXPECT_EQ(r.anim->currentState(), "Idle");
  ASSERT_NE(r.fig->current(0), nullptr);
  EXPECT_EQ(r.fig->current(0)->name(), "Idle");
  r.anim->SetTrigger("Go");
  loop.RunFrames(1);
  EXPECT_EQ(r.anim->currentState(), "Open");
  EXPECT_EQ(r.fig->current(0)->name(), "Open");
  EXPECT_FALSE(r.anim->GetBool("Go"));  // consumed
  loop.RunFrames(60);                   // 1 s of the 2 s clip
  EXPECT_EQ(r.anim->currentState(), "Open");
  // With the 60 frames before, this makes 130, about 2.2 s, which is past the end of the 2 s clip.
  loop.RunFrames(70);
  EXPECT_EQ(r.anim->currentState(), "Opened");
}

TEST(Animator, BoolAndIntConditionsGateTransitions) {
  Rig r;
  engine::HeadlessLoop loop(r.e);
  loop.RunFrames(1);
  struct Step {
    bool dead;
    int status;
    const char* state;
  };
  // Each step starts from the state the last one left. Greater is strict: with Dead off, status 2
  // stays in Down and 3 goes to Idle.
  const Step steps[] = {
      {true, 0, "Down"}, {false, 0, "Down"}, {false, 2, "Down"}, {false, 3, "Idle"}, {true, 3, "Down"}};
  for (const Step& s : steps) {
    r.anim->SetBool("Dead", s.dead);
    r.anim->SetInteger("Status", s.status);
    loop.RunFrames(1);
    EXPECT_EQ(r.anim->currentState(), s.state) << "dead " << s.dead << " status " << s.status;
  }
  // Unlike a trigger, ints and bools keep their values after a transition has used them.
  EXPECT_EQ(r.anim->GetInteger("Status"), 3);
  EXPECT_TRUE(r.anim->GetBool("Dead"));
}

}  // namespace
