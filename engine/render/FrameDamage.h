#pragma once
/// What a frame changes on screen, found by comparing its draw lists with those of the last
/// frame drawn: nothing (the frame need not be drawn or presented), one rectangle (only it
/// needs drawing again) or everything. An idle menu then costs no drawing at all, and a menu
/// where one figure breathes redraws only round that figure.
///
/// Two items are the same when key, texture, vertices and triangles are equal byte for byte.
/// What the lists cannot show is compared as a whole (`FrameLook`): the screen size, the
/// camera's viewport and background, and the count of texture changes (TextureChanges.h: a
/// label drawn again into a new texture at a freed one's address looks the same in a list).

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

/// A rectangle of whole pixels, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  int Area() const { return w * h; }
  bool operator==(const PixelRect&) const = default;
};

/// Everything a frame's pixels depend on besides its draw lists.
struct FrameLook {
  int width = 0, height = 0;   ///< screen pixels
  bool camera = false;         ///< a camera drew the world
  Rect viewport;               ///< its viewport, pixels
  Rgba8 background;            ///< its background colour
  Rect area;                   ///< the game's area on the screen (the rest are bands), pixels
  Rgba8 band;                  ///< the colour of the bands
  std::uint64_t textures = 0;  ///< `TextureGeneration()` when the lists were made
  bool operator==(const FrameLook& o) const {
    auto same = [](Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return width == o.width && height == o.height && camera == o.camera && viewport == o.viewport &&
           same(background, o.background) && area == o.area && same(band, o.band) && textures == o.textures;
  }
};

enum class FrameChange {
  None,  ///< the frame looks exactly like the last one drawn
  Part,  ///< only `FrameDamage::Result::box` differs
  Full,  ///< draw everything (first frame, other look, or told to forget)
};

class FrameDamage {
 public:
  struct Result {
    FrameChange change = FrameChange::Full;
    PixelRect box;  ///< Part: the pixels to draw again (inside the screen, never empty)
  };

  /// Compares a frame (its look and its lists, in drawing order) with the last one given and
  /// keeps it as the new last frame.
  Result Next(const FrameLook& look, std::initializer_list<const DrawList*> lists);
  /// The next frame counts as entirely new (the pixels of the last one were lost).
  void Forget() { m_known = false; }

 private:
  struct Kept {
    std::vector<DrawList::Item> items;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
  };
  FrameLook m_look;
  std::vector<Kept> m_lists;
  bool m_known = false;
};

}  // namespace engine
