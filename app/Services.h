#pragma once
/// The desktop services of a run: analytics as JSON lines in the save folder and remote
/// configuration over HTTP, both from data/settings/services.json; local notifications kept
/// in a file of the save folder and shown on the desktop. Tests and replays never come here:
/// they install their own doubles.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

struct ServiceSettings {
  bool analyticsEnabled = true;
  /// A plain file name inside the save folder.
  std::string analyticsFile = "analytics.jsonl";
  /// "" : no server; else an http:// or https:// address.
  std::string remoteConfigUrl;
  double remoteConfigTimeout = 5.0;

  /// Reads the settings document. Unknown keys, wrong types and bad values are errors:
  /// `error` says which, and the defaults are returned.
  static ServiceSettings Parse(std::string_view text, std::string* error);
  /// Reads `dataPath` under the data folder; a missing file gives the defaults silently,
  /// a broken one the defaults and `error`.
  static ServiceSettings LoadFile(const std::string& dataPath, std::string* error);
};

/// The services installed into one engine for a run. Dropping it puts back what the engine
/// had before and waits for a fetch in flight; it must go before the engine does.
class InstalledServices {
 public:
  ~InstalledServices();
  InstalledServices(const InstalledServices&) = delete;
  InstalledServices& operator=(const InstalledServices&) = delete;
  /// The analytics file, or empty when collection is off.
  const std::filesystem::path& analyticsFile() const { return m_analyticsFile; }

 private:
  friend std::unique_ptr<InstalledServices> InstallServices(engine::Engine&, const std::filesystem::path&,
                                                            const ServiceSettings&);
  InstalledServices() = default;
  struct Previous;
  engine::Engine* m_engine = nullptr;
  std::unique_ptr<Previous> m_previous;
  std::filesystem::path m_analyticsFile;
};

/// Installs into `engine` analytics writing into `saveDir` (or a switched-off service), the
/// remote configuration of `settings`, the local-notification schedule kept in `saveDir` and
/// the desktop's notification service, logging what was set up.
std::unique_ptr<InstalledServices> InstallServices(engine::Engine& engine,
                                                   const std::filesystem::path& saveDir,
                                                   const ServiceSettings& settings);

/// The file of the local-notification schedule in a save folder.
std::filesystem::path NotificationFile(const std::filesystem::path& saveDir);
/// Prints the scheduled notifications of a save folder, soonest first (`--notifications`);
/// the exit code (1 when the file is damaged).
int PrintNotifications(const std::filesystem::path& saveDir);

}  // namespace app
