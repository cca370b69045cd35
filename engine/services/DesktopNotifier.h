#pragma once
/// Shows a notification on the desktop now: what the desktop build does with a scheduled
/// local notification that falls due while the game runs (a phone's system shows its own).
/// One per engine (`engine.Service<DesktopNotifier>()`); the default shows nothing, so tests
/// never reach the desktop; the app installs `DBusDesktopNotifier`.

#include <memory>
#include <string>

namespace engine {

class DesktopNotifier {
 public:
  virtual ~DesktopNotifier() = default;
  /// Shows `title` and `message`; false when nothing could show them (the caller then
  /// shows them its own way).
  virtual bool Show(const std::string& title, const std::string& message) = 0;

  /// An engine's notifier until another is set: one that shows nothing.
  static std::shared_ptr<DesktopNotifier> MakeDefault();
};

/// Shows nothing; every `Show` answers false.
class NoDesktopNotifier final : public DesktopNotifier {
 public:
  bool Show(const std::string&, const std::string&) override { return false; }
};

/// The freedesktop notification service on the session's D-Bus (the service libnotify
/// talks to). It connects on the first `Show`, only to the bus named by
/// DBUS_SESSION_BUS_ADDRESS (never starting one); without a bus or a service every `Show`
/// answers false. A call waits at most `timeoutMs` for the service's answer.
class DBusDesktopNotifier final : public DesktopNotifier {
 public:
  explicit DBusDesktopNotifier(std::string appName, int timeoutMs = 500);
  ~DBusDesktopNotifier() override;
  bool Show(const std::string& title, const std::string& message) override;

 private:
  struct Bus;
  std::string m_appName;
  int m_timeoutMs;
  std::unique_ptr<Bus> m_bus;
  bool m_failed = false;  // no bus or no service: stop trying
};

}  // namespace engine
