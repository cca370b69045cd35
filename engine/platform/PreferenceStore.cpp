/*
 * Holds the preferences as one JSON object in memory: getters read it, setters change it and mark
 * it dirty, and Save writes it out whole. The lock object is made before the first load, because
 * loading may rename or remove damaged files and has to know whether another process holds the
 * folder. What could not be set aside then waits in two queues. Save asks MayWrite, empties those
 * queues and only then replaces the main file, so a damaged file still in place is not
 * overwritten.
 */
#include "engine/platform/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/platform/Crc32.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveLock.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Pads to eight digits, so 0xbeef becomes "0000beef"; Decode compares this text exactly, so
// changing the form would make existing files fail their check.
std::string Hex(std::uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

std::string Stamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The stamp is in milliseconds since the epoch, so files set aside at different moments keep
// separate names.
fs::path AsideName(const fs::path& file) { return fs::path(file).concat(".bad-" + Stamp()); }
}  // namespace

PreferenceStore::PreferenceStore(fs::path folder, std::string fileName, FileOps* ops)
    : m_path(folder / fileName),
      m_backup(folder / (fileName + ".bak")),
      m_ops(ops ? ops : &FileOps::System()),
      m_lock(std::make_unique<SaveLock>(folder / (fileName + ".lock"))) {
  Load();
}

PreferenceStore::~PreferenceStore() = default;

std::string PreferenceStore::Encode(const json& data) {
  // Texts the game stores are its own, but a bad byte must not make the save throw.
  const std::string body = data.dump(-1, ' ', false, json::error_handler_t::replace);
  // The final dump uses the strict handler, which throws on invalid UTF-8. Parsing `body` back
  // gives data whose bad bytes are already replaced and which matches the text the checksum is
  // taken of.
  const json clean = json::parse(body);
  json file = json::object();
  file["format"] = kFormat;
  file["crc32"] = Hex(Crc32(body));
  file["data"] = clean;
  return file.dump(1, '\t') + "\n";
}

std::optional<json> PreferenceStore::Decode(std::string_view text, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<json> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // With exceptions off, broken text comes back as a discarded value instead of a throw.
  json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return fail("not a JSON object");
  const auto format = file.find("format");
  if (format == file.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat)
    return fail("unknown format version");
  const auto crc = file.find("crc32");
  const auto data = file.find("data");
  if (crc == file.end() || !crc->is_string() || data == file.end() || !data->is_object())
    return fail("missing checksum or data");
  // The checksum is taken of the compact dump, not of the file's own text, so the tabs and line
  // breaks added by Encode do not matter. Object keys are kept sorted, so the dump comes out the
  // same after a reload.
  if (crc->get<std::string>() != Hex(Crc32(data->dump()))) return fail("checksum mismatch");
  return *data;
}

bool PreferenceStore::lockedOut() const { return m_lock->state() == SaveLock::State::HeldByOther; }

bool PreferenceStore::TryLoad(const fs::path& file, bool deleteWhenBad) {
  if (!m_ops->Exists(file)) return false;
  // Stands as the reason when the file cannot be read, since Decode then does not run.
  std::string why = "unreadable";
  auto text = ReadWholeFile(file);
  if (text) {
    if (auto data = Decode(*text, &why)) {
      m_data = std::move(*data);
      m_loadedFile = file;
      m_loadedText = std::move(*text);
      return true;
    }
  }
  // A store locked out by another process changes nothing: that one may be mid-save.
  const bool mayChange = !lockedOut();
  if (deleteWhenBad) {
    // A temporary cut short by a crash: the save it belonged to never happened.
    if (mayChange) m_ops->Remove(file);
    return false;
  }
  // A damaged main or backup file gets here. When locked out it is logged and left where it is,
  // without being queued.
  m_foundDamaged = true;
  fs::path aside = file;
  if (mayChange) {
    aside = AsideName(file);
    if (m_ops->Rename(file, aside)) {
      m_setAside.push_back(aside);
    } else {
      aside = file;  // could not move it: it stays, and no save may replace it until it is moved
      m_pendingRename.push_back(file);
    }
  }
  Log::Error("preference file " + file.string() + " is damaged (" + why + "); kept as " + aside.string());
  return false;
}

void PreferenceStore::Load() {
  m_data = json::object();
  m_source = Source::Empty;
  // A bad temporary is deleted rather than set aside, and the search goes on to the main file and
  // then the backup.
  if (TryLoad(TemporaryFileFor(m_path), true)) {
    m_source = Source::Temporary;
    Log::Warning("preferences: a save was cut short before its last step; its complete file is used");
  } else if (TryLoad(m_path, false)) {
    m_source = Source::Main;
  } else if (TryLoad(m_backup, false)) {
    m_source = Source::Backup;
    Log::Warning("preferences restored from backup " + m_backup.string());
  }
  m_dirty = false;
}

bool PreferenceStore::KeepLoadedFileAside() {
  if (m_source == Source::Empty) return false;
  // Queued before the attempt, so a locked-out store or a failed write leaves the copy waiting for
  // the next Save.
  m_pendingCopy.emplace_back(AsideName(m_loadedFile), m_loadedText);
  if (!lockedOut()) FlushSetAside();
  return true;
}

bool PreferenceStore::FlushSetAside() {
  // An entry leaves its queue only once it is dealt with, so a failure keeps it and those not yet
  // reached for the next try. A file that has vanished meanwhile is simply dropped.
  while (!m_pendingRename.empty()) {
    const fs::path file = m_pendingRename.back();
    if (m_ops->Exists(file)) {
      const fs::path aside = AsideName(file);
      if (!m_ops->Rename(file, aside)) {
        m_lastError = "cannot set the damaged " + file.string() + " aside";
        return false;
      }
      m_setAside.push_back(aside);
    }
    m_pendingRename.pop_back();
  }
  while (!m_pendingCopy.empty()) {
    // These are references into the last element, so the pop has to come after their last use.
    const auto& [copy, text] = m_pendingCopy.back();
    std::string why;
    if (!WriteFileAtomically(copy, text, {}, {}, *m_ops, &why)) {
      m_lastError = why;
      return false;
    }
    m_setAside.push_back(copy);
    Log::Warning("preferences: a copy of " + m_loadedFile.string() + " is kept as " + copy.string());
    m_pendingCopy.pop_back();
  }
  return true;
}

// Only HeldByOther refuses the save. An Unavailable lock is tried again once the folder has been
// created, and if it is still unavailable the save goes ahead.
bool PreferenceStore::MayWrite() {
  if (m_lock->state() == SaveLock::State::Unavailable) {
    m_ops->CreateFolders(m_path.parent_path());
    m_lock->Retry();
  }
  if (!lockedOut()) return true;
  m_lastError = "another copy of the game is using " + m_path.parent_path().string();
  if (!m_toldLockedOut) Log::Warning("preferences: " + m_lastError + "; nothing is saved here");
  m_toldLockedOut = true;
  return false;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = m_data.find(key);
  return (it != m_data.end() && it->is_string()) ? it->get<std::string>() : std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  const auto it = m_data.find(key);
  if (it == m_data.end() || !it->is_number_integer()) return fallback;
  // Large unsigned values need their own check: 18446744073709551615 read as int64 would become -1
  // and pass the range test below.
  if (it->is_number_unsigned()) {
    const auto u = it->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? fallback : static_cast<int>(u);
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = m_data.find(key);
  if (it == m_data.end() || !it->is_number()) return fallback;
  const double d = it->get<double>();
  // Checked as a double before narrowing, because converting a value beyond float's range is
  // undefined; 1e39 gives the fallback.
  return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

const json* PreferenceStore::GetValue(std::string_view key) const {
  const auto it = m_data.find(key);
  return it != m_data.end() ? &*it : nullptr;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  m_data[std::string(key)] = std::string(value);
  m_dirty = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  m_data[std::string(key)] = value;
  m_dirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {  // JSON has no NaN or infinity: it would read back as null
    Log::Error("preference " + std::string(key) + " refused: not a finite number");
    return;
  }
  m_data[std::string(key)] = static_cast<double>(value);
  m_dirty = true;
}

void PreferenceStore::SetValue(std::string_view key, json value) {
  m_data[std::string(key)] = std::move(value);
  m_dirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const { return m_data.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  // Deleting an absent key changes nothing and leaves the store's dirty flag as it was.
  if (m_data.erase(std::string(key)) > 0) m_dirty = true;
}

void PreferenceStore::DeleteAll() {
  m_data = json::object();
  m_dirty = true;
}

bool PreferenceStore::Save() {
  if (!MayWrite()) return false;
  std::string why;
  // The order matters: when FlushSetAside fails, the && stops here and the main file and backup
  // are not touched.
  if (FlushSetAside() && WriteFileAtomically(m_path, Encode(m_data), m_backup, m_hook, *m_ops, &why)) {
    m_lastError.clear();
    m_lastLogged.clear();
    m_dirty = false;
    platform::SavesWritten(m_path.parent_path());
    return true;
  }
  // `why` is empty when FlushSetAside failed, as that has already put its reason in m_lastError.
  if (!why.empty()) m_lastError = why;
  // A good save clears m_lastLogged, so the same failure is logged again if it returns later.
  if (m_lastError != m_lastLogged) Log::Error("preferences: " + m_lastError);
  m_lastLogged = m_lastError;
  return false;
}

}  // namespace engine
