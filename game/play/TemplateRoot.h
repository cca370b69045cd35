#pragma once
/// The components of a template's root, with the fields the template gives them (a base
/// template's first, its overrides applied): what the level tools need to know of a class
/// without building it.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct TemplateRoot {
  /// (component type, its "fields" object), in the template's order.
  std::vector<std::pair<std::string, nlohmann::json>> components;
  bool Has(const std::string& type) const;
  /// The template's value of `type.field`, or null when it gives none.
  const nlohmann::json* Field(const std::string& type, const std::string& field) const;

  /// Reads `data/<path>`; false with `error` set when it is not a template document.
  static bool Read(const std::string& path, TemplateRoot& out, std::string& error);
};

}  // namespace game
