#pragma once
/// The desktop's side of the notifier seam: notifications through the session bus.

#include <memory>
#include <string>

#include "engine/services/DesktopNotifier.h"

namespace engine {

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
