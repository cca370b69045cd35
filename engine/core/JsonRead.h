#pragma once
/// Typed reads of single JSON values that never throw. Each says whether the value has the
/// asked type (and fits it) and only then writes `out`, so a reader can name the field and
/// what it got ("expected true or false, got a text") instead of aborting on a library
/// exception. Every reader of data files uses these.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// What `j` is, for error messages: "a boolean", "an integer", "a number", "a text",
/// "a list", "an object" or "null".
const char* JsonKind(const nlohmann::json& j);

/// True or false only (no numbers, no texts).
bool JsonToBool(const nlohmann::json& j, bool& out);
/// A whole number in int's range; an integral floating value (3.0) counts.
bool JsonToInt(const nlohmann::json& j, int& out);
/// A finite number in float's range.
bool JsonToFloat(const nlohmann::json& j, float& out);
/// A finite number.
bool JsonToDouble(const nlohmann::json& j, double& out);
/// A text.
bool JsonToString(const nlohmann::json& j, std::string& out);

/// The member `key` of the object `j`; null when absent or when `j` is not an object.
const nlohmann::json* JsonMember(const nlohmann::json& j, std::string_view key);

}  // namespace engine
