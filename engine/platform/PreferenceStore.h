#pragma once
/// Key/value store for everything the player must never lose. One file in the save folder,
/// a JSON object with a format version and a CRC-32 of its data:
///   {"format":1,"crc32":"89abcdef","data":{"PlayerData":"{...}","Volume":0.5,"Runs":3}}
/// Saving is atomic (see AtomicFile.h) and keeps the previous file as "<name>.bak". On load
/// the newest complete file wins: a checked "<name>.tmp" left by a save that was killed
/// before its last rename, else the file, else the backup. A file that fails to parse or to
/// check is set aside as "<name>.bad-<time>" with a log line: never a crash, never a silent
/// loss.
///
/// One process at a time may write a folder: the store takes "<name>.lock" (SaveLock.h).
/// A store that finds it held by another process reads but never writes (`lockedOut()`),
/// and changes nothing on disk.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileOps.h"

namespace engine {

class SaveLock;

class PreferenceStore {
 public:
  static constexpr int kFormat = 1;

  /// Where the last load came from.
  enum class Source { Empty, Main, Backup, Temporary };

  /// Takes the folder's lock and loads `folder/fileName` (or the newest good copy) at once.
  /// `ops` (null: the real file system) does every write; it must outlive the store.
  explicit PreferenceStore(std::filesystem::path folder, std::string fileName = "prefs.json",
                           FileOps* ops = nullptr);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// The text under `key`; `fallback` when absent or not a text.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  /// The value under `key` as stored, of any JSON type; null when absent. Valid until the
  /// next change of the store.
  const nlohmann::json* GetValue(std::string_view key) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  /// Any JSON value (numbers must be finite).
  void SetValue(std::string_view key, nlohmann::json value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes the file now. False (logged, the reason in `lastError()`) when it could not be
  /// written or the store is locked out; the previous file is then untouched.
  bool Save();
  /// True when a value changed since the last save or load.
  bool dirty() const { return m_dirty; }
  /// Why the last save failed; empty after a good one.
  const std::string& lastError() const { return m_lastError; }

  /// Another process holds the save folder: this store never writes.
  bool lockedOut() const;

  /// Keeps a copy of the file this store was loaded from, byte for byte as read, as
  /// "<name>.bad-<time>" (for a file that checks but holds something the game cannot use).
  /// When it cannot be written now, the next `Save` writes it first. False when nothing
  /// was loaded.
  bool KeepLoadedFileAside();

  Source loadedFrom() const { return m_source; }
  /// The last load found a damaged file (set aside, or to be set aside by the next save).
  bool foundDamaged() const { return m_foundDamaged; }
  /// Files set aside (renamed or copied) because they were unreadable.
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
  bool TryLoad(const std::filesystem::path& file, bool deleteWhenBad);
  bool MayWrite();
  bool FlushSetAside();

  std::filesystem::path m_path;
  std::filesystem::path m_backup;
  FileOps* m_ops;
  std::unique_ptr<SaveLock> m_lock;
  nlohmann::json m_data = nlohmann::json::object();
  Source m_source = Source::Empty;
  std::filesystem::path m_loadedFile;
  std::string m_loadedText;  // the loaded file as read
  std::vector<std::filesystem::path> m_setAside;
  // Damaged files still to be renamed aside, and copies still to be written, before the
  // next save may touch the folder.
  std::vector<std::filesystem::path> m_pendingRename;
  std::vector<std::pair<std::filesystem::path, std::string>> m_pendingCopy;
  WriteStageHook m_hook;
  std::string m_lastError;
  std::string m_lastLogged;  // the last failure logged, so a retried save does not repeat it
  bool m_dirty = false;
  bool m_toldLockedOut = false;
  bool m_foundDamaged = false;
};

}  // namespace engine
