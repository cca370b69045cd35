/*
 * Maps build indices to builder functions and swaps the loaded scene for another. LoadScene
 * replaces at once, while LoadSceneAsync only records a request that OnFrameEnd carries out later.
 * Both end in Replace, which destroys the old scene's roots before running the new builder, and
 * then emit sceneLoaded, even when the builder failed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
  for (Entry& e : m_entries)
    if (e.index == index) {
      // Updating in place keeps indices unique, since FindEntry returns the first match.
      e.name = std::move(name);
      e.builder = std::move(builder);
      return;
    }
  m_entries.push_back({index, std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int index) const { return FindEntry(index) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(int index) const {
  for (const Entry& e : m_entries)
    if (e.index == index) return &e;
  return nullptr;
}

const std::string& SceneManager::activeSceneName() const {
  static const std::string none;
  const Entry* e = FindEntry(m_activeIndex);
  return e ? e->name : none;
}

void SceneManager::LoadSceneAsync(int index) {
  if (!FindEntry(index)) {
    Log::Error("no scene with index " + std::to_string(index));
    return;
  }
  m_pendingIndex = index;
  m_requestFrame = m_engine.time().frameCount;
}

void SceneManager::LoadScene(int index) {
  if (!FindEntry(index)) {
    Log::Error("no scene with index " + std::to_string(index));
    return;
  }
  m_pendingIndex = -1;
  Replace(index);
  sceneLoaded.Emit(index);
}

void SceneManager::OnFrameEnd(std::uint64_t frame) {
  // A request made in frame 10 is passed over at the end of frame 10 and carried out at the end of
  // frame 11.
  if (m_pendingIndex < 0 || frame <= m_requestFrame) return;
  const int index = m_pendingIndex;
  // Cleared before Replace, so a load requested by the builder or a sceneLoaded listener is kept.
  m_pendingIndex = -1;
  Replace(index);
  sceneLoaded.Emit(index);
}

void SceneManager::Replace(int index) {
  const SceneHandle old = m_activeHandle;
  // Hooks of a dying object may destroy others: hold weak lives, not raw pointers.
  std::vector<std::shared_ptr<ObjectLife>> doomed;
  for (GameObject* root : m_engine.roots())
    if (root->scene() == old) doomed.push_back(root->Life());
  for (const auto& life : doomed)
    if (life->target) m_engine.DestroyImmediate(*static_cast<GameObject*>(life->target));
  // Reloading the same index also gets a new handle.
  m_activeHandle = old + 1;
  m_activeIndex = index;
  const Entry* entry = FindEntry(index);
  if (entry && entry->builder && !entry->builder(m_engine))
    Log::Error("scene " + entry->name + " could not be built; it stays empty");
}

}  // namespace engine
