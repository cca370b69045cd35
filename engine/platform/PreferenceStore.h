#pragma once
/// Key/value store for everything the player must never lose. One file in the save folder,
/// a JSON object with a format version and a CRC-32 of its data:
///   {"format":1,"crc32":"89abcdef","data":{"PlayerData":"{...}","Volume":0.5,"Runs":3}}
/// Saving is atomic (see AtomicFile.h) and keeps the previous file as "<name>.bak". A file
/// that fails to parse or to check is set aside as "<name>.bad-<time>" with a log line, and
/// the store falls back to the backup, then to empty: never a crash, never a silent loss.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace engine {

class PreferenceStore {
 public:
  static constexpr int kFormat = 1;

  /// Where the last load came from.
  enum class Source { Empty, Main, Backup };

  /// Loads `folder/fileName` (or its backup) at once.
  explicit PreferenceStore(std::filesystem::path folder, std::string fileName = "prefs.json");

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the file now. False (logged) when it could not be written.
  bool Save();
  /// True when a value changed since the last save or load.
  bool dirty() const { return m_dirty; }

  Source loadedFrom() const { return m_source; }
  /// Files set aside by the last load because they were unreadable.
  const std::vector<std::filesystem::path>& setAside() const { return m_setAside; }
  const std::filesystem::path& path() const { return m_path; }
  const std::filesystem::path& backupPath() const { return m_backup; }

  /// Tests: called between the stages of every save.
  void SetWriteHook(WriteStageHook hook) { m_hook = std::move(hook); }

  /// Parses and checks one file's text; nothing when it is not a valid store.
  static std::optional<nlohmann::json> Decode(std::string_view text, std::string* why = nullptr);
  static std::string Encode(const nlohmann::json& data);

 private:
  void Load();
  bool TryLoad(const std::filesystem::path& file);

  std::filesystem::path m_path;
  std::filesystem::path m_backup;
  nlohmann::json m_data = nlohmann::json::object();
  Source m_source = Source::Empty;
  std::vector<std::filesystem::path> m_setAside;
  WriteStageHook m_hook;
  bool m_dirty = false;
};

}  // namespace engine
