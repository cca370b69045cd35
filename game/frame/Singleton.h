#pragma once
/// Base of scene singletons: the first object of a class to wake becomes `Instance`; later
/// copies warn and destroy their whole object (one being destroyed already does not count). The
/// instance is a weak reference, so a destroyed singleton reads as none and the next
/// `Instance()` searches the scenes again: those of the engine the class's objects last woke in
/// (a weak reference too).
///
/// A class that extends `Awake` calls `Singleton<T>::Awake()` first and returns at once
/// when `IsRegistered()` is false (its object is being destroyed).

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/platform/Log.h"

namespace game {

/// Readable class name without namespaces, for the singleton warnings.
template <class T>
std::string SingletonClassName() {
  std::string name = engine::DemangledName(typeid(T));
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T>
class Singleton : public engine::Component {
 public:
  /// The registered object; else the first active one in the loaded scenes (registered on
  /// the way); else none, with a warning.
  static T* Instance() {
    if (T* t = instance.Get()) return t;
    if (engine::Engine* e = home.Get())
      if (T* found = e->FindObjectOfType<T>()) {
        instance.Reset(found);
        return found;
      }
    engine::Log::Warning("[SINGLETON] The class " + SingletonClassName<T>() +
                         " could not be found in the scene!");
    return nullptr;
  }
  /// The registered object or none, without searching or warning (for clean-up paths).
  static T* Existing() { return instance.Get(); }

  /// The creation hook: register, or report and remove a duplicate. One whose destruction
  /// is already asked for counts as gone (a level rebuilt under the mask makes its new ball
  /// before the old one is freed at the end of the frame).
  void Awake() override {
    T* self = static_cast<T*>(this);
    home = gameObject().engine().Weak();
    T* current = instance.Get();
    if (current == nullptr || current == self || current->IsDestroyRequested()) {
      instance.Reset(self);
      if (!m_inited) {
        m_inited = true;
        Init();
      }
      return;
    }
    engine::Log::Warning("[SINGLETON] There is more than one instance of class " + SingletonClassName<T>() +
                         " in the scene!");
    gameObject().engine().Destroy(&gameObject());
  }
  /// Runs once, when this object becomes the instance.
  virtual void Init() {}

  void OnDestroy() override {
    // Only the registered object clears the slot; a removed duplicate leaves it alone.
    if (instance.Get() == static_cast<T*>(this)) instance.Reset();
  }

  bool IsRegistered() const { return instance.Get() == static_cast<const T*>(this); }

 private:
  static inline engine::Ref<T> instance;
  // Where `Instance()` searches: the engine a T last woke in. Process-wide like `instance`,
  // the game's own design; it reads null once that engine is gone.
  static inline engine::EngineRef home;
  bool m_inited = false;
};

}  // namespace game
