#pragma once
// The text rasteriser shared by the interface's labels and the world's text, for the ui
// module's sources only: it hands out an SDL surface.

#include <SDL_surface.h>

#include "engine/ui/Text.h"

namespace engine {

/// Draws the glyph runs of `layout` (icons are left to the caller) into a new ARGB surface of
/// the layout's size, lines placed by `alignment`. Null for an empty layout; the caller frees it.
SDL_Surface* RasterizeTextLayout(FontLibrary& fonts, const TextLayout& layout, TextAlign alignment);

}  // namespace engine
