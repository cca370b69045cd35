// Skeletal figures: clip durations, looping, end callbacks and events, skins with fallback,
// overall alpha, bad data, and the shipped figures' parts all resolving to art files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/DataPath.h"
#include "engine/render/DrawList.h"
#include "engine/render/Figure.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"

namespace {

// Drives one small two-bone figure through its clips, skins and slot fills, and checks angles,
// bounds, callbacks and drawn pixels; the last tests cover parse errors and the shipped figures.
// The pattern is SetAnimation, Update to move time, then Apply to pose, and only then a read of
// bones, slots or bounds. Indexes follow the document's order: bone 1 is the arm, slot 0 the body
// and slot 1 the hat. At 64 pixels per unit the body reaches x = 0.5, and the hat, one unit out
// and half a unit wide, reaches 1.25.
constexpr const char* kDoc = R"({
  "figure": "probe", "version": 1, "pixelsPerUnit": 64,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 64}],
  "slots": [{"name": "body", "bone": "root", "attachment": "plain", "color": "#FFFFFFFF"},
            {"name": "hat", "bone": "arm", "attachment": "cap", "render": true}],
  "skins": {
    "default": {"attachments": {"body": {"plain": {"sprite": "x/body.svg", "size": [64, 64]}},
                                "hat": {"cap": {"sprite": "x/cap.svg", "size": [32, 16]}}}},
    "bare": {"colors": {"body": "#FF0000FF"}, "attachments": {"hat": {"cap": null}}}
  },
  "clips": {
    "Spin": {"duration": 0.5, "loop": true,
             "bones": {"arm": {"rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}},
             "events": [{"time": 0.25, "name": "half"}]},
    "Snap": {"duration": 1.0, "loop": false,
             "bones": {"arm": {"rotation": [{"time": 0, "value": 0, "ease": "Step"}, {"time": 1, "value": 90}]}}},
    "Blink": {"duration": 1.0, "loop": false,
              "slots": {"hat": {"attachment": [{"time": 0, "value": "cap"}, {"time": 0.5, "value": null}]},
                        "body": {"alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]}}}
  }
})";

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and so need
// a void function. After a parse error the caller therefore gets a null pointer.
std::shared_ptr<const engine::FigureData> Probe() {
  std::string err;
  auto d = engine::FigureData::Parse(kDoc, "probe.json", &err);
  EXPECT_TRUE(d) << err;
  return d;
}

// Takes the angle from where the matrix sends the x axis, (a, b): a quarter turn gives (0, 1) and
// so 90 degrees. The result lies within -180 to 180, enough for the 0 to 90 used here.
float BoneAngle(const engine::Figure& f, int bone) {
  const engine::Affine2& m = f.boneTransform(bone);
  return std::atan2(m.b, m.a) * engine::kRadToDeg;
}

TEST(Figure, LoopingClipWrapsAndCompletesEveryLoop) {
  engine::Figure f(Probe());
  int completes = 0, halves = 0;
  f.onEvent = [&](const std::string& n) { halves += n == "half"; };
  engine::TrackEntry* e = f.SetAnimation(0, "Spin", true);
  ASSERT_NE(e, nullptr);
  e->onComplete = [&] { ++completes; };
  EXPECT_FLOAT_EQ(e->duration(), 0.5f);
  struct Step {
    float dt;
    float angle;  // arm rotation after the step
    int completes, halves;
  };
  // The steps add up to 0.1, 0.3, 0.6 and 1.6 s. In a 0.5 s clip turning 90 degrees, 0.6 s is 0.1
  // s into the second loop, so 18 degrees again. The last step crosses two loop ends, at 1.0 and
  // 1.5 s, and two events, at 0.75 and 1.25 s; each crossing must be reported, not just one per
  // Update.
  const Step steps[] = {{0.1f, 18, 0, 0}, {0.2f, 54, 0, 1}, {0.3f, 18, 1, 1}, {1.0f, 18, 3, 3}};
  for (const Step& s : steps) {
    f.Update(s.dt);
    f.Apply();
    EXPECT_NEAR(BoneAngle(f, 1), s.angle, 1e-3f);
    EXPECT_EQ(completes, s.completes);
    EXPECT_EQ(halves, s.halves);
  }
  EXPECT_EQ(f.current(0)->name(), "Spin");
}

TEST(Figure, OneShotClipEndsOnceAndHoldsItsLastPose) {
  engine::Figure f(Probe());
  int ends = 0;
  f.SetAnimation(0, "Blink", false)->onComplete = [&] { ++ends; };
  f.Update(0.4f);
  f.Apply();
  EXPECT_EQ(f.slotAttachment(1), "cap");
  EXPECT_EQ(ends, 0);
  // Now at 1.1 s: past the null key at 0.5 s and past the clip's end at 1 s, so the hat is hidden
  // and the end callback has run once.
  f.Update(0.7f);
  f.Apply();
  EXPECT_EQ(f.slotAttachment(1), "");  // hidden by the null key
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(f.current(0)->ended);
  f.Update(1.0f);
  EXPECT_EQ(ends, 1);
  // An unknown clip name gives null and must leave the track as it was, which the next line
  // checks.
  EXPECT_EQ(f.SetAnimation(0, "NoSuchClip", true), nullptr);
  EXPECT_EQ(f.current(0)->name(), "Blink");
}

TEST(Figure, StepEaseHoldsTheKeyUntilTheNext) {
  engine::Figure f(Probe());
  f.SetAnimation(0, "Snap", false);
  // Total times are 0.5, 0.99 and 1.01 s. A linear ease would already show 45 degrees at the
  // first; Step keeps 0 until the key at 1 s.
  for (auto [dt, angle] : {std::pair{0.5f, 0.0f}, std::pair{0.49f, 0.0f}, std::pair{0.02f, 90.0f}}) {
    f.Update(dt);
    f.Apply();
    EXPECT_NEAR(BoneAngle(f, 1), angle, 1e-3f);
  }
}

TEST(Figure, SkinColoursAndHiddenPartsFallBackToDefault) {
  engine::Figure f(Probe());
  // A refused skin leaves the current one in place.
  EXPECT_FALSE(f.SetSkin("nope"));
  EXPECT_EQ(f.skin(), "default");
  f.Apply();
  const engine::Rect withHat = f.LocalBounds();
  ASSERT_TRUE(f.SetSkin("bare"));
  f.SetToSetupPose();  // re-initialisation applies the skin's colours
  f.Apply();
  const engine::Rect bare = f.LocalBounds();
  // The hat sits on the arm one unit to the right; the bare skin hides it.
  EXPECT_GT(withHat.x + withHat.w, 1.2f);
  // Only the body is left, 64 pixels wide and centred, so its right edge is at 0.5. The bare skin
  // has no attachment for the body and takes the default's, whereas its null for the cap hides the
  // hat instead of falling back.
  EXPECT_NEAR(bare.x + bare.w, 0.5f, 1e-4f);
}

TEST(Figure, ARenderSlotKeepsItsFillThroughSkinsAndClipsUntilRestored) {
  engine::Figure f(Probe());
  EXPECT_EQ(f.data().FirstRenderSlot(), 1);
  engine::FigureAttachment big;
  big.sprite = "art/x/big.svg";
  big.size = {64, 64};
  big.pivot = {32, 32};
  EXPECT_FALSE(f.FillSlot(0, big)) << "the body is the figure's own part";
  // The document has just two slots, so index 7 is out of range and must be refused.
  EXPECT_FALSE(f.FillSlot(7, big));
  EXPECT_EQ(f.slotFill(0), engine::SlotFill::Own);

  // Applies before measuring, so each check sees the effect of the latest fill, skin or clip
  // change on the figure's right edge.
  auto right = [&f] {
    f.Apply();
    const engine::Rect r = f.LocalBounds();
    return r.x + r.w;
  };
  ASSERT_TRUE(f.FillSlot(1, big));
  EXPECT_NEAR(right(), 1.5f, 1e-4f) << "the 1-unit part on the arm, one unit out";
  // Neither the skin that hides the hat nor a clip that hides it later touch the fill.
  ASSERT_TRUE(f.SetSkin("bare"));
  f.SetToSetupPose();
  f.SetAnimation(0, "Blink", false);
  // Blink is past its null key at 0.5 s here, so both the skin and the clip would hide the slot's
  // own cap.
  f.Update(0.6f);
  EXPECT_NEAR(right(), 1.5f, 1e-4f);
  EXPECT_EQ(f.slotPart(1)->sprite, "art/x/big.svg");

  ASSERT_TRUE(f.ClearSlot(1));
  EXPECT_NEAR(right(), 0.5f, 1e-4f) << "an emptied slot draws nothing";
  // Restoring alone would not bring the cap into view: the bare skin still has null for it. The
  // default skin is set and Blink's track cleared before the edge is measured again.
  ASSERT_TRUE(f.RestoreSlot(1));
  ASSERT_TRUE(f.SetSkin("default"));
  f.ClearTracks();
  EXPECT_NEAR(right(), 1.25f, 1e-4f) << "back to its own cap";
  EXPECT_EQ(f.slotFill(1), engine::SlotFill::Own);
}

TEST(Figure, OverallAlphaAndSlotAlphaMultiplyIntoThePixels) {
  std::string err;
  auto gfx = engine::Graphics::Create({.width = 64, .height = 64, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  struct Case {
    float alpha, clipTime;
    int expected;  // grey level of white drawn over black
  };
  // The expected grey is 255 times the figure's alpha times the body's slot alpha, which Blink
  // takes from 1 to 0.5 over one second. With 0.5 overall at 1 s that is 255 x 0.5 x 0.5, about
  // 64.
  const Case cases[] = {
      {1.0f, 0.0f, 255}, {0.5f, 0.0f, 128}, {1.0f, 1.0f, 128}, {0.5f, 1.0f, 64}, {0.0f, 0.0f, 0}};
  for (const Case& c : cases) {
    engine::Figure f(Probe());
    f.SetAnimation(0, "Blink", false);
    f.Update(c.clipTime);
    f.Apply();
    f.alpha = c.alpha;
    // Cleared for each case, as a translucent body would otherwise blend with the one drawn before
    // it.
    SDL_SetRenderDrawColor(engine::ToSdl(gfx->renderer()), 0, 0, 0, 255);
    SDL_RenderClear(engine::ToSdl(gfx->renderer()));
    engine::DrawList list;
    // Units to pixels: 32 px per unit, figure origin at the screen centre, y up.
    f.Draw(list, {}, engine::Affine2{32, 0, 0, -32, 32, 32}, 32, nullptr);
    list.Flush(gfx->renderer());
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
    // The body covers x and y from 16 to 48, so (28, 32) lies well inside it, while the hat would
    // start only at x = 56. The top byte is red, which equals the grey level for white over black.
    const int grey = static_cast<int>(engine::PixelAt(px, w, 28, 32) >> 24);
    EXPECT_NEAR(grey, c.expected, 3) << "alpha " << c.alpha << " at " << c.clipTime;
  }
}

TEST(Figure, BadDocumentsGiveAClearError) {
  struct Case {
    const char* doc;
    const char* mention;
  };
  // Each document has one fault, and `mention` is a piece of text the error must contain. The
  // number 1e39 is well-formed JSON but exceeds a float's largest value, about 3.4e38, so it has
  // to be refused as well.
  const Case cases[] = {
      {R"({"bones": [{"name": "a", "parent": "zz"}]})", "parent"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "unknown bone"},
      {R"({"bones": [{"name": "a"}], "clips": {"C": {"duration": 1, "bones": {"a": {"rotation": [{"time": 0, "value": 1, "ease": "Wobbly"}]}}}}})",
       "Wobbly"},
      {R"({"bones": [{"name": "a"}], "clips": {"C": {"bones": {"a": {"translate": [{"time": 1, "value": [0, 0]}, {"time": 0, "value": [1, 1]}]}}}}})",
       "time order"},
      {"{not json", "bad.json"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "render": "yes"}]})", "render"},
      // Values of the wrong kind are typed errors naming the place, not library messages.
      {R"({"bones": [{"name": 7}]})", "bad.json: a bone: \"name\" must be a text, not an integer"},
      {R"({"bones": [3]})", "bad.json: a bone: expected an object, got an integer"},
      {R"({"bones": [{"name": "a", "parent": 1}]})", "bone a: \"parent\" must be a text"},
      {R"({"bones": [{"name": "a"}], "clips": {"C": {"loop": "yes"}}})", "\"loop\" must be true or false"},
      {R"({"bones": [{"name": "a", "x": 1e39}]})", "bone a: \"x\" must be a number"},
      {R"({"bones": [{"name": "a"}], "skins": {"s": {"label": ["x"]}}})", "skin s: \"label\" must be a text"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(engine::FigureData::Parse(c.doc, "bad.json", &err), nullptr) << c.doc;
    EXPECT_NE(err.find(c.mention), std::string::npos) << err;
    // Whatever the fault, the message must also name the file it was found in.
    EXPECT_NE(err.find("bad.json"), std::string::npos) << err;
  }
}

TEST(Figure, ShippedFiguresLoadAndEveryPartHasItsArt) {
  namespace fs = std::filesystem;
  engine::Engine e;
  int figures = 0;
  for (const auto& entry : fs::directory_iterator(engine::DataRoot() / "anim")) {
    if (entry.path().extension() != ".json") continue;
    const std::string rel = "anim/" + entry.path().filename().string();
    std::string err;
    auto d = engine::FigureData::Load(e, rel, &err);
    ASSERT_TRUE(d) << err;
    ++figures;
    for (const engine::FigureSkin& s : d->skins)
      for (const auto& slot : s.attachments)
        for (const auto& [name, a] : slot) {
          // A null attachment marks a part that the skin hides, so it has no art to look for.
          if (a) {
            EXPECT_TRUE(fs::exists(*engine::ResolveDataPath(a->sprite)))
                << rel << " skin " << s.name << ": " << a->sprite;
          }
        }
  }
  // Without this, a folder holding no figures would pass with nothing checked.
  EXPECT_GT(figures, 0);
  auto ball = engine::FigureData::Load(e, "anim/ball.json");
  ASSERT_TRUE(ball);
  // The ball's skins are looked up by number written as text, "0" to "23", so a gap in that run
  // fails here.
  for (int i = 0; i < 24; ++i) EXPECT_NE(ball->FindSkin(std::to_string(i)), nullptr) << "ball skin " << i;
}

}  // namespace
