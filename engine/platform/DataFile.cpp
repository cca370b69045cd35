#include "engine/platform/DataFile.h"

#include <filesystem>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::nullopt_t Fail(DataFileError* error, DataFileError::Kind kind, std::string_view file,
                    std::string message) {
  if (error) *error = {kind, std::string(file), 0, 0, std::move(message)};
  return std::nullopt;
}

/// Line and column (from 1) of byte `offset` of `text`.
void Position(std::string_view text, std::size_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

/// The library's own words for a syntax error, without its "[json.exception...] parse error
/// at line 1, column 2:" prefix (the position is given separately).
std::string Reason(const json::parse_error& e) {
  const std::string what = e.what();
  if (const auto dash = what.find(" - "); dash != std::string::npos) return what.substr(dash + 3);
  if (const auto colon = what.find(": "); colon != std::string::npos) return what.substr(colon + 2);
  return what;
}

}  // namespace

std::string DataFileError::Detail() const {
  if (line <= 0) return message;
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::string DataFileError::ToString() const { return (file.empty() ? "<data>" : file) + ": " + Detail(); }

std::optional<std::string> ReadDataFile(std::string_view path, DataFileError* error) {
  std::string why;
  const auto full = ResolveDataPath(path, &why);
  if (!full) return Fail(error, DataFileError::Kind::BadPath, path, why);
  std::error_code ec;
  const fs::file_status status = fs::status(*full, ec);
  if (!fs::exists(status))
    return Fail(error, DataFileError::Kind::Missing, path, "cannot open: no such file");
  if (!fs::is_regular_file(status))
    return Fail(error, DataFileError::Kind::Unreadable, path, "cannot open: not a file");
  auto text = ReadWholeFile(*full);
  if (!text) return Fail(error, DataFileError::Kind::Unreadable, path, "cannot be read");
  return text;
}

std::optional<json> LoadDataFile(std::string_view path, DataFileError* error) {
  const auto text = ReadDataFile(path, error);
  if (!text) return std::nullopt;
  return ParseDataText(*text, path, error);
}

std::optional<json> ParseDataText(std::string_view text, std::string_view file, DataFileError* error) {
  // The parser reports a syntax error only by exception; it stops here.
  try {
    return json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    if (error) {
      *error = {DataFileError::Kind::NotJson, std::string(file), 0, 0, "not valid JSON (" + Reason(e) + ")"};
      // `byte` counts from 1 and points just past the offending character.
      Position(text, e.byte > 0 ? e.byte - 1 : 0, error->line, error->column);
    }
  } catch (const json::exception&) {
    Fail(error, DataFileError::Kind::NotJson, file, "not valid JSON");
  }
  return std::nullopt;
}

}  // namespace engine
