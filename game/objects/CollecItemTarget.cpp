/*
 * Reacts to an icon landing on a counter: CollectItemDisplay calls GetItemCollection, which counts
 * the landing, plays the tagged sound and restarts the scale pulse.
 */
#include "game/objects/CollecItemTarget.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
// Exact, case-sensitive match against the enum's name table.
std::optional<SoundManager::SoundTag> TagNamed(const std::string& name) {
  for (const auto& [tag, text] : engine::EnumNames<SoundManager::SoundTag>::names)
    if (text == name) return tag;
  return std::nullopt;
}
}  // namespace

void CollecItemTarget::GetItemCollection() {
  ++m_landings;
  if (!soundType.empty())
    if (SoundManager* sm = SoundManager::Existing()) {
      if (auto tag = TagNamed(soundType))
        sm->PlaySound(*tag);
      else if (!m_badTagLogged) {
        m_badTagLogged = true;
        engine::Log::Error("CollecItemTarget: \"" + soundType + "\" is no sound tag; the landing is silent");
      }
    }
  // Several icons can land close together, so the running pulse is dropped before the next starts;
  // two tweens would fight over one scale.
  tween.Kill();
  engine::Ref<engine::Transform> t(&transform());
  tween = engine::Tweens::Scale(transform(), kPulseScale, kPulseTime).OnComplete([t] {
    if (engine::Transform* tr = t.Get()) tr->SetLocalScale({1, 1, 1});
  });
}

// Resets the scale only when a pulse was running, so a scale set by other means stays.
void CollecItemTarget::OnDisable() {
  // A counter hidden mid-pulse would otherwise come back enlarged.
  if (tween.IsPlaying()) {
    tween.Kill();
    transform().SetLocalScale({1, 1, 1});
  }
}

}  // namespace game
