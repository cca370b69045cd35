/*
 * Keeps named component factories in a list searched from front to back. Create stamps each
 * component with its entry's name, and NameOf trusts that stamp before it falls back to comparing
 * classes.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void TypeRegistry::Add(std::string_view name, Factory factory, std::type_index type) {
  if (Has(name)) {
    std::fprintf(stderr, "component type %.*s registered twice\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
  }
  m_entries.push_back({std::string(name), std::move(factory), type});
}

bool TypeRegistry::Has(std::string_view name) const {
  for (const Entry& e : m_entries)
    if (e.name == name) return true;
  return false;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const {
  for (const Entry& e : m_entries)
    if (e.name == name) {
      std::unique_ptr<Component> c = e.factory();
      c->m_typeName = e.name;  // the entry outlives every component
      return c;
    }
  return nullptr;
}

std::vector<std::string_view> TypeRegistry::Names() const {
  std::vector<std::string_view> out;
  for (const Entry& e : m_entries) out.push_back(e.name);
  return out;
}

std::string_view TypeRegistry::NameOf(const Component& component) const {
  if (!component.TypeName().empty()) return component.TypeName();
  // typeid on a reference gives the object's dynamic class. If a class was added under two names,
  // the earlier entry wins; an entry left at the default typeid(void) matches no component.
  const std::type_index type(typeid(component));
  for (const Entry& e : m_entries)
    if (e.type == type) return e.name;
  return {};
}

}  // namespace engine
