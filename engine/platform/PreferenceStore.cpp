#include "engine/platform/PreferenceStore.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/platform/Crc32.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string Hex(std::uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

std::string Stamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path folder, std::string fileName)
    : m_path(folder / fileName), m_backup(folder / (fileName + ".bak")) {
  Load();
}

std::string PreferenceStore::Encode(const json& data) {
  const std::string body = data.dump();
  json file = json::object();
  file["format"] = kFormat;
  file["crc32"] = Hex(Crc32(body));
  file["data"] = data;
  return file.dump(1, '\t') + "\n";
}

std::optional<json> PreferenceStore::Decode(std::string_view text, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<json> {
    if (why) *why = reason;
    return std::nullopt;
  };
  json file = json::parse(text, nullptr, false);
  if (file.is_discarded() || !file.is_object()) return fail("not a JSON object");
  const auto format = file.find("format");
  if (format == file.end() || !format->is_number_integer() || format->get<int>() != kFormat)
    return fail("unknown format version");
  const auto crc = file.find("crc32");
  const auto data = file.find("data");
  if (crc == file.end() || !crc->is_string() || data == file.end() || !data->is_object())
    return fail("missing checksum or data");
  if (crc->get<std::string>() != Hex(Crc32(data->dump()))) return fail("checksum mismatch");
  return *data;
}

bool PreferenceStore::TryLoad(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return false;
  std::string why = "unreadable";
  if (auto text = ReadWholeFile(file)) {
    if (auto data = Decode(*text, &why)) {
      m_data = std::move(*data);
      return true;
    }
  }
  fs::path aside = fs::path(file).concat(".bad-" + Stamp());
  fs::rename(file, aside, ec);
  if (ec)
    aside = file;  // could not move it: at least leave it where it is
  else
    m_setAside.push_back(aside);
  Log::Error("preference file " + file.string() + " is damaged (" + why + "); kept as " + aside.string());
  return false;
}

void PreferenceStore::Load() {
  m_data = json::object();
  m_source = Source::Empty;
  if (TryLoad(m_path)) {
    m_source = Source::Main;
  } else if (TryLoad(m_backup)) {
    m_source = Source::Backup;
    Log::Warning("preferences restored from backup " + m_backup.string());
  }
  m_dirty = false;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = m_data.find(key);
  return (it != m_data.end() && it->is_string()) ? it->get<std::string>() : std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  const auto it = m_data.find(key);
  if (it == m_data.end() || !it->is_number_integer()) return fallback;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const auto it = m_data.find(key);
  return (it != m_data.end() && it->is_number()) ? it->get<float>() : fallback;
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

bool PreferenceStore::HasKey(std::string_view key) const { return m_data.contains(key); }

void PreferenceStore::DeleteKey(std::string_view key) {
  if (m_data.erase(std::string(key)) > 0) m_dirty = true;
}

void PreferenceStore::DeleteAll() {
  m_data = json::object();
  m_dirty = true;
}

bool PreferenceStore::Save() {
  if (!WriteFileAtomically(m_path, Encode(m_data), m_backup, m_hook)) return false;
  m_dirty = false;
  platform::SavesWritten(m_path.parent_path());
  return true;
}

}  // namespace engine
