#pragma once
/// A named node of a scene: a transform, components and children. Objects are made and
/// destroyed through the `Engine` (`Engine::CreateObject`, `Engine::Destroy`).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

/// Scene an object's root belongs to: a loaded scene's handle, or the persistent root.
using SceneHandle = int;
constexpr SceneHandle kPersistentScene = -1;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return *m_engine; }

  const std::string& name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  /// Physics/drawing layer, 0..31.
  int layer() const { return m_layer; }
  void SetLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return m_activeSelf; }
  /// Active itself and all its ancestors.
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  /// Turns the object on or off; hooks of it and its children run at once.
  void SetActive(bool active);

  Transform& transform() const { return *m_transform; }
  SceneHandle scene() const;

  /// Adds a component made by the caller. When the object is active, the component's
  /// `Awake` and `OnEnable` run before this returns.
  Component& AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// Components in the order they were added (the transform is not in this list).
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  /// First component castable to T (a class or an interface), including the transform.
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  /// This object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  // Engine plumbing.
  void OnHierarchyChanged();
  int RootIndex() const;
  void SetRootIndex(int index);

 private:
  friend class Engine;
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  /// Recomputes active-in-hierarchy of this subtree and runs the hooks that follow.
  void RefreshActive();

  Engine* m_engine;
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = false;
  bool m_constructing = false;  // while a template builds it: no hooks yet
  SceneHandle m_scene = 0;
  int m_storageIndex = -1;
  std::unique_ptr<Transform> m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_base_of_v<T, Transform> || std::is_same_v<T, Transform>) {
    return m_transform.get();
  } else {
    for (const auto& c : m_components)
      if (!c->IsDestroyRequested())
        if (T* t = Cast<T>(c.get())) return t;
    return nullptr;
  }
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : m_components)
    if (!c->IsDestroyRequested())
      if (T* t = Cast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : m_transform->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  GetComponents<T>(out);
  for (Transform* child : m_transform->children())
    child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = m_transform.get(); t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_gameObject->GetComponentInParent<T>();
}

}  // namespace engine
