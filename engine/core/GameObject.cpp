/*
 * Keeps each object's active-in-hierarchy flag in step with its own flag and its parent's, and has
 * the engine sync components when it changes. SetActive and OnHierarchyChanged both end in
 * RefreshActive, which updates this object before its children because they read their parent's
 * flag.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : m_engine(&engine), m_name(std::move(name)), m_transform(std::make_unique<Transform>()) {
  m_transform->m_gameObject = this;
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) { m_layer = std::clamp(layer, 0, 31); }

SceneHandle GameObject::scene() const {
  // A child answers with its root's scene, so its own m_scene is not consulted while it has a
  // parent.
  return m_transform->parent() ? m_transform->root().gameObject().m_scene : m_scene;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* parent = m_transform->parent();
  const bool want =
      m_activeSelf && !m_constructing && (parent == nullptr || parent->gameObject().m_activeInHierarchy);
  // Switching on a child of an inactive parent stops here: false stays false, and no component is
  // synced.
  if (want == m_activeInHierarchy) return;
  m_activeInHierarchy = want;
  // Hooks may add components, re-parent children or flip this object again: walk by index
  // and let each step re-read the current state.
  for (std::size_t i = 0; i < m_components.size(); ++i) m_engine->SyncComponent(*m_components[i]);
  const std::vector<Transform*> children = m_transform->children();
  for (Transform* child : children)
    if (child->parent() == m_transform.get()) child->gameObject().RefreshActive();
}

void GameObject::OnHierarchyChanged() {
  m_engine->OnRootsChanged(*this, m_transform->parent() == nullptr);
  RefreshActive();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_gameObject = this;
  // A component added to an object already marked for destruction inherits the mark, so
  // GetComponent skips it.
  c.m_destroyRequested = m_destroyRequested;
  m_components.push_back(std::move(component));
  if (!m_constructing) m_engine->SyncComponent(c);
  return c;
}

int GameObject::RootIndex() const { return m_engine->RootIndexOf(*this); }
void GameObject::SetRootIndex(int index) { m_engine->SetRootIndex(*this, index); }

}  // namespace engine
