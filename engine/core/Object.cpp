#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
// Process-wide on purpose: instance ids are unique across every engine of the process, so
// an id never names two objects, whichever engine made them.
std::atomic<std::uint64_t> g_nextId{1};
}  // namespace

Object::Object() : m_id(g_nextId.fetch_add(1)), m_life(std::make_shared<ObjectLife>()) {
  m_life->target = this;
}

Object::~Object() { m_life->target = nullptr; }

}  // namespace engine
