#include "engine/level/LevelRoot.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
// Enabled roots, oldest first: a retry builds the new level before the old one is gone.
std::vector<LevelRoot*>& Enabled() {
  static std::vector<LevelRoot*> roots;
  return roots;
}
}  // namespace

void LevelRoot::OnEnable() { Enabled().push_back(this); }

void LevelRoot::OnDisable() {
  std::erase(Enabled(), this);
  StopSounds();
}

void LevelRoot::OnDestroy() {
  std::erase(Enabled(), this);
  StopSounds();
}

LevelRoot* LevelRoot::Current() {
  const Engine* now = Engine::Current();
  const auto& roots = Enabled();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    LevelRoot* r = *it;
    if (!r->IsDestroyRequested() && &r->gameObject().engine() == now) return r;
  }
  return nullptr;
}

LevelRoot* LevelRoot::Of(const GameObject& object) { return object.GetComponentInParent<LevelRoot>(); }

Transform* LevelRoot::SpawnParent(const GameObject* from) {
  LevelRoot* level = from != nullptr ? Of(*from) : nullptr;
  if (level == nullptr) level = Current();
  return level != nullptr ? &level->transform() : nullptr;
}

InstantiateResult LevelRoot::Spawn(std::string_view path, Vec3 position, const GameObject* from) {
  InstantiateResult made = Templates::Instantiate(path, SpawnParent(from));
  for (GameObject* root : made.roots) root->transform().SetPosition(position);
  return made;
}

void LevelRoot::OwnSound(SoundHandle sound) {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr || !audio->IsPlaying(sound)) return;
  // Forget what ended, so a long level does not pile up handles.
  std::erase_if(m_sounds, [audio](const SoundHandle& h) { return !audio->IsPlaying(h); });
  m_sounds.push_back(sound);
}

void LevelRoot::TieSound(SoundHandle sound, const GameObject* from) {
  LevelRoot* level = from != nullptr ? Of(*from) : nullptr;
  if (level == nullptr) level = Current();
  if (level != nullptr) level->OwnSound(sound);
}

void LevelRoot::StopSounds() {
  if (AudioSystem* audio = AudioSystem::Current())
    for (const SoundHandle& h : m_sounds) audio->Stop(h);
  m_sounds.clear();
}

std::size_t LevelRoot::playingSoundCount() const {
  AudioSystem* audio = AudioSystem::Current();
  if (audio == nullptr) return 0;
  return static_cast<std::size_t>(std::count_if(
      m_sounds.begin(), m_sounds.end(), [audio](const SoundHandle& h) { return audio->IsPlaying(h); }));
}

}  // namespace engine
