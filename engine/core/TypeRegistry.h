#pragma once
/// Component types by name, for documents that say `"type": "CoinCS"`. Each engine has one
/// (`Engine::types()`); each layer adds its types in one explicit list (a static library
/// would silently drop self-registering objects). Adding a name twice is a programming
/// error and aborts.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  void add(std::string_view name) {
    Add(
        name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, typeid(T));
  }
  /// `type`: the class the factory makes, so a component made in code (AddComponent) can
  /// be named too (`NameOf`).
  void Add(std::string_view name, Factory factory, std::type_index type = typeid(void));
  bool Has(std::string_view name) const;
  /// A new component of the named type, or null for an unknown name.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string_view> Names() const;
  /// The name of a component: the one it was made by, else the name its class was added
  /// under; "" for a class the registry does not know.
  std::string_view NameOf(const Component& component) const;

 private:
  struct Entry {
    std::string name;
    Factory factory;
    std::type_index type;
  };
  // A deque keeps each name where it is: components hold a view of it.
  std::deque<Entry> m_entries;
};

}  // namespace engine
