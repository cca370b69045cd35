#pragma once
/// Tiled's XML object templates (.tx) read into the shape of its JSON templates (.tj), so
/// one merge serves both. pugixml parses the XML.

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// `{"type": "template", "object": {...}}` from the text of a .tx file; null with `error`
/// set when the text is not such a file.
nlohmann::json TemplateXmlToJson(const std::string& text, std::string& error);

}  // namespace engine
