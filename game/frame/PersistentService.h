#pragma once
/// Base of the persistent services (`RootManager`, `AdsManager`, `HandleAnalytics`): the
/// first object of the class to wake registers itself as `Instance` and survives every scene
/// load; any later object of the class destroys its own object at creation. Nothing is
/// logged in either case, and `Instance` never searches.
///
/// A service puts its creation work in `Init` (run once, on the registered object only);
/// its other hooks return at once when `IsRegistered()` is false, and an `OnDestroy` of its
/// own calls `PersistentService<T>::OnDestroy()` last.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

template <class T>
class PersistentService : public engine::Component {
 public:
  /// The registered object, or none.
  static T* Instance() { return instance.Get(); }

  /// The creation hook: register and keep alive, or remove this later copy.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (T* current = instance.Get(); current != nullptr && current != self) {
      gameObject().engine().Destroy(&gameObject());
      return;
    }
    instance.Reset(self);
    gameObject().engine().DontDestroyOnLoad(gameObject());
    if (!m_inited) {
      m_inited = true;
      Init();
    }
  }
  /// Runs once, when this object becomes the instance.
  virtual void Init() {}

  void OnDestroy() override {
    // Only the registered object clears the slot; a removed copy leaves it alone.
    if (IsRegistered()) instance.Reset();
  }

  bool IsRegistered() const { return instance.Get() == static_cast<const T*>(this); }

 private:
  static inline engine::Ref<T> instance;
  bool m_inited = false;
};

}  // namespace game
