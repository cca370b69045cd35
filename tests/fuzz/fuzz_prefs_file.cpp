// The preference store's file, as found on disk: loading never crashes and keeps a file it
// cannot read aside; every typed read answers; a store that loaded saves, and what it saved
// loads back the same (a fixed point).
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {
// The folder is made on the first call and reused for every later input in this process. The
// process id in its name separates fuzzers running side by side.
const fs::path& Folder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("bq-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  const auto decoded = engine::PreferenceStore::Decode(text);
  if (decoded) {
    const std::string again = engine::PreferenceStore::Encode(*decoded);
    const auto redecoded = engine::PreferenceStore::Decode(again);
    fuzz::Require(redecoded.has_value(), "an encoded store decodes", again);
    // The comparison starts from the first encoding, not from the input, since the input may spell
    // the same values differently.
    fuzz::Require(engine::PreferenceStore::Encode(*redecoded) == again,
                  "encode, decode, encode is a fixed point");
  }

  const fs::path& dir = Folder();
  std::error_code ec;
  // Files left by the previous input are removed, so what the store loads can come only from these
  // bytes.
  for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);
  {
    // The stream is a temporary and closes before the store opens the file; binary mode keeps the
    // bytes unchanged.
    std::ofstream(dir / "prefs.json", std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(size));
  }
  engine::PreferenceStore store(dir);
  // Comparing the two booleans checks both directions: text that decodes must load as the main
  // file, and text that does not must not.
  fuzz::Require(decoded.has_value() == (store.loadedFrom() == engine::PreferenceStore::Source::Main),
                "a file loads exactly when it decodes");
  if (!decoded) return 0;
  for (const auto& [key, value] : decoded->items()) {
    (void)store.GetString(key);
    (void)store.GetInt(key, -1);
    (void)store.GetFloat(key, -1.0f);
    // The pointer is tested before it is dereferenced, so a missing key is reported as a broken
    // promise.
    fuzz::Require(store.GetValue(key) && *store.GetValue(key) == value, "every stored value reads back");
  }
  // This comes after the read-back loop because the input may itself hold a key named "fuzz",
  // which this would overwrite.
  store.SetInt("fuzz", 1);
  fuzz::Require(store.Save(), "a loaded store saves", store.lastError());
  // A second store on the same folder has to get its values from disk, not from the first store's
  // memory.
  engine::PreferenceStore reread(dir);
  fuzz::Require(reread.loadedFrom() == engine::PreferenceStore::Source::Main, "a saved store loads");
  fuzz::Require(reread.GetInt("fuzz") == 1 && reread.GetValue("fuzz") != nullptr,
                "the save holds the change");
  return 0;
}
