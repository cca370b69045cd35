#include "game/objects/CollecItemTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

void CollecItemTarget::GetItemCollection() {
  ++m_landings;
  if (!soundType.empty())
    if (ICollectSound* s = sounds.Get()) s->PlaySound(soundType);
  tween.Kill();
  engine::Ref<engine::Transform> t(&transform());
  tween = engine::Tweens::Scale(transform(), kPulseScale, kPulseTime).OnComplete([t] {
    if (engine::Transform* tr = t.Get()) tr->SetLocalScale({1, 1, 1});
  });
}

void CollecItemTarget::OnDisable() {
  // A counter hidden mid-pulse would otherwise come back enlarged.
  if (tween.IsPlaying()) {
    tween.Kill();
    transform().SetLocalScale({1, 1, 1});
  }
}

}  // namespace game
