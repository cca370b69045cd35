#pragma once
/// A count of changes to what textures show. Whoever makes, fills or frees a texture that
/// frames draw counts it here, so the drawing system knows that a frame whose draw lists
/// equal the last frame's may still look different: a label drawn again into a new texture
/// that got a freed one's address, art packed into an atlas page.
///
/// Process-wide on purpose: the makers of textures (art, labels, debug text, world text) do
/// not all know their drawing system, and a count from another engine's textures costs at
/// most one full redraw.

#include <cstdint>

namespace engine {

/// Changes counted so far.
std::uint64_t TextureGeneration();
/// Counts one change (a texture made, updated or freed).
void NoteTextureChange();

}  // namespace engine
