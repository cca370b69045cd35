#pragma once
/// Scenes by build index. Loading replaces the loaded scene: the request is taken at the
/// end of the frame it was made in, the scene is built at the end of the next frame (the
/// old one's objects destroyed, the new one's made), and `sceneLoaded` is raised right after.
/// Objects moved to the persistent root survive every load.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class Engine;
using SceneHandle = int;

class SceneManager {
 public:
  /// Builds a scene's objects; returns false (after logging why) when the scene's data is
  /// broken, in which case the scene stays empty.
  using Builder = std::function<bool(Engine&)>;

  explicit SceneManager(Engine& engine) : m_engine(engine) {}

  /// Registers scene `index` under `name`. Replaces an earlier registration of the index.
  void Register(int index, std::string name, Builder builder);
  bool IsRegistered(int index) const;

  /// Starts loading scene `index`; a newer request replaces a pending one. An unknown index
  /// is logged and ignored.
  void LoadSceneAsync(int index);
  /// Loads at once (the very first scene at start-up). Raises `sceneLoaded`.
  void LoadScene(int index);

  /// Index of the loaded (or loading) scene, -1 before the first load.
  int activeSceneIndex() const { return m_activeIndex; }
  const std::string& activeSceneName() const;
  bool isLoading() const { return m_pendingIndex >= 0; }

  /// Raised with the scene index after a load completes.
  Signal<int> sceneLoaded;

  // Engine plumbing.
  void OnFrameEnd(std::uint64_t frame);
  SceneHandle activeHandle() const { return m_activeHandle; }

 private:
  struct Entry {
    int index = -1;
    std::string name;
    Builder builder;
  };
  const Entry* FindEntry(int index) const;
  void Replace(int index);

  Engine& m_engine;
  std::vector<Entry> m_entries;
  int m_activeIndex = -1;
  SceneHandle m_activeHandle = 0;
  int m_pendingIndex = -1;
  std::uint64_t m_requestFrame = 0;
};

}  // namespace engine
