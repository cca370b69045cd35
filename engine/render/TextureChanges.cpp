/*
 * Keeps one atomic counter for the process; relaxed order makes the count exact but orders no
 * other memory.
 */
#include "engine/render/TextureChanges.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_generation{0};
}  // namespace

std::uint64_t TextureGeneration() { return g_generation.load(std::memory_order_relaxed); }
void NoteTextureChange() { g_generation.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
