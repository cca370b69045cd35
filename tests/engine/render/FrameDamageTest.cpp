// What a frame changes: nothing, one rectangle round what moved, came or went, or the whole
// screen when something outside the draw lists differs.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace {

using engine::DrawList;
using engine::FrameChange;
using engine::FrameDamage;
using engine::FrameLook;
using engine::PixelRect;

// A quad of `size` pixels with its top-left corner at (x, y).
struct Quad {
  float x, y, size = 10;
  // Null is the default, so two quads differ in texture only where a case sets one.
  engine::NativeTexture* texture = nullptr;
  engine::Color color{1, 1, 1, 1};
  int order = 0;
};

// Clears the list first, so one DrawList can serve for both the old and the new frame. Every quad
// gets its own Begin with its order and texture, and its corners run clockwise from the top left,
// with y pointing down.
void Fill(DrawList& list, const std::vector<Quad>& quads) {
  list.Clear();
  for (const Quad& q : quads) {
    list.Begin({0, q.order}, q.texture);
    list.Quad(engine::MakeVertex({q.x, q.y}, q.color), engine::MakeVertex({q.x + q.size, q.y}, q.color),
              engine::MakeVertex({q.x + q.size, q.y + q.size}, q.color),
              engine::MakeVertex({q.x, q.y + q.size}, q.color));
  }
}

// The baseline for everything outside the draw lists. Passing an equal look to two Next calls
// means that only the lists can account for a difference.
FrameLook Look() {
  FrameLook look;
  look.width = 320;
  look.height = 180;
  return look;
}

// Two different non-null addresses, needed only for comparing. Nothing may read through them.
auto* const kTex = reinterpret_cast<engine::NativeTexture*>(0x10);
auto* const kOtherTex = reinterpret_cast<engine::NativeTexture*>(0x20);

struct Case {
  const char* name;
  std::vector<Quad> before, after;
  FrameChange change;
  PixelRect box;  // for Part
};

TEST(FrameDamage, FindsWhatChangedBetweenTwoFrames) {
  const Quad a{20, 20}, b{100, 50}, c{200, 100};
  // A box is the union of the old and new places, widened by a pixel on each side and cut to the
  // 320 x 180 screen. In "two apart" the quads cover x 20 to 211 and y 20 to 110, which gives {19,
  // 19, 193, 92}. In "a quad came" the box holds b alone, although c has moved from second to
  // third in the list.
  const std::vector<Case> cases = {
      {"nothing moved", {a, b, c}, {a, b, c}, FrameChange::None, {}},
      // Old and new places, one pixel more each side.
      {"one quad moved", {a, b, c}, {a, Quad{110, 60}, c}, FrameChange::Part, {99, 49, 22, 22}},
      {"one quad changed colour",
       {a, b, c},
       {a, Quad{100, 50, 10, nullptr, {1, 0, 0, 1}}, c},
       FrameChange::Part,
       {99, 49, 12, 12}},
      {"one quad changed texture",
       {a, b, c},
       {a, Quad{100, 50, 10, kTex}, c},
       FrameChange::Part,
       {99, 49, 12, 12}},
      {"one quad changed order",
       {a, b, c},
       {a, Quad{100, 50, 10, nullptr, {1, 1, 1, 1}, 3}, c},
       FrameChange::Part,
       {99, 49, 12, 12}},
      {"two apart", {a, b, c}, {Quad{21, 20}, b, Quad{201, 100}}, FrameChange::Part, {19, 19, 193, 92}},
      {"a quad came", {a, c}, {a, b, c}, FrameChange::Part, {99, 49, 12, 12}},
      {"a quad went", {a, b, c}, {a, c}, FrameChange::Part, {99, 49, 12, 12}},
      {"the last quad went", {a, b, c}, {a, b}, FrameChange::Part, {199, 99, 12, 12}},
      {"moved off screen", {Quad{-50, -50}}, {Quad{-40, -50}}, FrameChange::None, {}},
      {"partly off screen", {Quad{-5, 175}}, {Quad{-4, 175}}, FrameChange::Part, {0, 174, 7, 6}},
      {"same quads, other texture",
       {Quad{0, 0, 10, kTex}},
       {Quad{0, 0, 10, kOtherTex}},
       FrameChange::Part,
       {0, 0, 11, 11}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A new object for every case, so the first Next has no earlier frame to compare with and must
    // answer Full.
    FrameDamage damage;
    DrawList list;
    Fill(list, tc.before);
    EXPECT_EQ(damage.Next(Look(), {&list}).change, FrameChange::Full);  // nothing known yet
    Fill(list, tc.after);
    const FrameDamage::Result r = damage.Next(Look(), {&list});
    EXPECT_EQ(r.change, tc.change);
    // The box is compared only for Part, the one result for which the table gives it.
    if (tc.change == FrameChange::Part) EXPECT_EQ(r.box, tc.box);
    // The frame is kept: the same again changes nothing.
    EXPECT_EQ(damage.Next(Look(), {&list}).change, FrameChange::None);
  }
}

TEST(FrameDamage, AnythingBesidesTheListsRedrawsEverything) {
  const std::vector<std::pair<const char*, std::function<void(FrameLook&)>>> changes = {
      {"screen size", [](FrameLook& l) { l.width = 640; }},
      {"a camera came", [](FrameLook& l) { l.camera = true; }},
      {"viewport",
       [](FrameLook& l) {
         l.viewport = {0, 10, 320, 160};
       }},
      {"background",
       [](FrameLook& l) {
         l.background = {0, 0, 255, 255};
       }},
      {"a texture was drawn again", [](FrameLook& l) { l.textures += 1; }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    FrameDamage damage;
    DrawList list;
    Fill(list, {Quad{20, 20}});
    damage.Next(Look(), {&list});
    FrameLook look = Look();
    change(look);
    // The same quad as before, so the changed look is the sole reason for a full redraw.
    Fill(list, {Quad{20, 20}});
    const FrameDamage::Result r = damage.Next(look, {&list});
    EXPECT_EQ(r.change, FrameChange::Full);
    // The box takes the new look's size: after the change of width it is 640 x 180, not the
    // earlier 320 x 180.
    EXPECT_EQ(r.box, (PixelRect{0, 0, look.width, look.height}));
  }
}

TEST(FrameDamage, ComparesEachListWithItsOwnAndForgetsOnRequest) {
  FrameDamage damage;
  DrawList world, screen;
  Fill(world, {Quad{20, 20}});
  Fill(screen, {Quad{100, 100}});
  damage.Next(Look(), {&world, &screen});
  // The same quad moved from the world list to the screen list: both places change.
  Fill(world, {});
  // Taken together the two lists hold the same quads as before, so comparing them as one could
  // miss the move. The quad at (100, 100) is unchanged in its own list and must stay out of the
  // box.
  Fill(screen, {Quad{100, 100}, Quad{20, 20}});
  const FrameDamage::Result r = damage.Next(Look(), {&world, &screen});
  EXPECT_EQ(r.change, FrameChange::Part);
  EXPECT_EQ(r.box, (PixelRect{19, 19, 12, 12}));
  // The lists stay as they were, so the Full that follows can come only from having forgotten the
  // last frame.
  damage.Forget();
  EXPECT_EQ(damage.Next(Look(), {&world, &screen}).change, FrameChange::Full);
  // A different count of lists is another frame altogether.
  EXPECT_EQ(damage.Next(Look(), {&world}).change, FrameChange::Full);
}

TEST(FrameDamage, ACornerThatIsNotANumberRedrawsEverything) {
  FrameDamage damage;
  DrawList list;
  Fill(list, {Quad{20, 20}});
  damage.Next(Look(), {&list});
  // With x not a number, all four corners lose their x, because adding the size gives NaN again.
  // No rectangle can be drawn round such a quad, so the answer has to be the whole screen.
  Fill(list, {Quad{std::numeric_limits<float>::quiet_NaN(), 20}});
  EXPECT_EQ(damage.Next(Look(), {&list}).change, FrameChange::Full);
}

}  // namespace
