#pragma once
/// A 3 x 5 pixel font built in, for the debug overlay (it must work before any font file
/// loads). Digits, A-Z (lower case shown as upper), space and . : - / % ( ) = +.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

/// Draws `text` with its top-left at `pos` (screen pixels), each font pixel `scale` pixels.
/// Returns the width drawn, pixels.
float DrawTinyText(DrawList& list, SortKey key, std::string_view text, Vec2 pos, float scale, Color color);

}  // namespace engine
