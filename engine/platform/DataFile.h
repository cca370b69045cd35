#pragma once
/// Loading a file of the data folder: the path is resolved by the data-path rules
/// (DataPath.h), the file read whole and, for JSON, parsed. Every loader of data files goes
/// through here, so a missing or broken file reads the same everywhere and names the file
/// (and, for bad JSON, the line and column).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Why a data file could not be loaded.
struct DataFileError {
  enum class Kind {
    BadPath,     ///< the path breaks the data-path rules (absolute, "..", empty)
    Missing,     ///< no such file under the data folder
    Unreadable,  ///< it exists but cannot be read (a folder, no permission)
    NotJson,     ///< the text is not JSON
  };
  Kind kind = Kind::Missing;
  std::string file;  ///< the data-relative path asked for
  int line = 0;      ///< of a JSON syntax error, from 1; 0 otherwise
  int column = 0;    ///< from 1; 0 when `line` is 0
  std::string message;
  /// "line 3, column 7: not valid JSON (unexpected end of input)", or the message alone
  std::string Detail() const;
  /// "templates/coin.json: " + Detail()
  std::string ToString() const;
};

/// The text of `data/<path>`; nothing (with `error`) when the path breaks the data-path
/// rules, the file does not exist or cannot be read.
std::optional<std::string> ReadDataFile(std::string_view path, DataFileError* error = nullptr);

/// `data/<path>` parsed as JSON; nothing (with `error`) as `ReadDataFile`, or when the text
/// is not JSON.
std::optional<nlohmann::json> LoadDataFile(std::string_view path, DataFileError* error = nullptr);

/// JSON text already in memory; `file` names it in the error.
std::optional<nlohmann::json> ParseDataText(std::string_view text, std::string_view file,
                                            DataFileError* error = nullptr);

}  // namespace engine
