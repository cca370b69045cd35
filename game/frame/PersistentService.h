#pragma once
/// The rule of the persistent services (`RootManager`, `AdsManager`, `HandleAnalytics`): the
/// first object of the class registers itself and survives every scene load; any later
/// object of the class destroys its own object at creation. Nothing is logged.
///
///   void Awake() override { if (!RegisterPersistent(s_instance, this)) return; ... }

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

/// True when `self` is (now) the instance; false when it is a later copy, whose object is
/// then being destroyed.
template <class T>
bool RegisterPersistent(engine::Ref<T>& instance, T* self) {
  if (T* current = instance.Get(); current != nullptr && current != self) {
    self->gameObject().engine().Destroy(&self->gameObject());
    return false;
  }
  instance.Reset(self);
  self->gameObject().engine().DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace game
