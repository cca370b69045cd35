/*
 * Tracks the enabled level roots of an engine, and uses them to place spawned objects under a
 * level and to tie playing sounds to it. Roots join the list in OnEnable and leave it in OnDisable
 * or OnDestroy, which also stop the sounds they own. When a caller passes an object, the level it
 * belongs to is preferred; otherwise Current picks one.
 */
#include "engine/level/LevelRoot.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
// An engine's enabled roots, oldest first: a retry builds the new level before the old one
// is gone.
struct EnabledLevelRoots {
  std::vector<LevelRoot*> roots;
};
std::vector<LevelRoot*>& Enabled(Engine& engine) { return engine.Service<EnabledLevelRoots>().roots; }
}  // namespace

void LevelRoot::OnEnable() { Enabled(gameObject().engine()).push_back(this); }

void LevelRoot::OnDisable() {
  std::erase(Enabled(gameObject().engine()), this);
  StopSounds();
}

// Repeats OnDisable, which does no harm if both run: the erase finds nothing and the sound list is
// already empty.
void LevelRoot::OnDestroy() {
  std::erase(Enabled(gameObject().engine()), this);
  StopSounds();
}

LevelRoot* LevelRoot::Current(Engine& engine) {
  const auto& roots = Enabled(engine);
  // Searches newest first, so during a retry the new level wins; a root waiting to be destroyed is
  // passed over.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (!(*it)->IsDestroyRequested()) return *it;
  return nullptr;
}

LevelRoot* LevelRoot::Of(const GameObject& object) { return object.GetComponentInParent<LevelRoot>(); }

Transform* LevelRoot::SpawnParent(Engine& engine, const GameObject* from) {
  // An object of the old level spawns there even while a newer one is enabled.
  LevelRoot* level = from != nullptr ? Of(*from) : nullptr;
  if (level == nullptr) level = Current(engine);
  return level != nullptr ? &level->transform() : nullptr;
}

InstantiateResult LevelRoot::Spawn(Engine& engine, std::string_view path, Vec3 position,
                                   const GameObject* from) {
  InstantiateResult made = Templates::Instantiate(engine, path, SpawnParent(engine, from));
  for (GameObject* root : made.roots) root->transform().SetPosition(position);
  return made;
}

void LevelRoot::OwnSound(SoundHandle sound) {
  AudioSystem* audio = gameObject().engine().GetSystem<AudioSystem>();
  // A sound that has already ended is not kept, as there is nothing left to stop.
  if (audio == nullptr || !audio->IsPlaying(sound)) return;
  // Forget what ended, so a long level does not pile up handles.
  std::erase_if(m_sounds, [audio](const SoundHandle& h) { return !audio->IsPlaying(h); });
  m_sounds.push_back(sound);
}

void LevelRoot::TieSound(Engine& engine, SoundHandle sound, const GameObject* from) {
  LevelRoot* level = from != nullptr ? Of(*from) : nullptr;
  if (level == nullptr) level = Current(engine);
  if (level != nullptr) level->OwnSound(sound);
}

void LevelRoot::StopSounds() {
  if (AudioSystem* audio = gameObject().engine().GetSystem<AudioSystem>())
    for (const SoundHandle& h : m_sounds) audio->Stop(h);
  m_sounds.clear();
}

std::size_t LevelRoot::playingSoundCount() const {
  AudioSystem* audio = gameObject().engine().GetSystem<AudioSystem>();
  if (audio == nullptr) return 0;
  return static_cast<std::size_t>(std::count_if(
      m_sounds.begin(), m_sounds.end(), [audio](const SoundHandle& h) { return audio->IsPlaying(h); }));
}

}  // namespace engine
