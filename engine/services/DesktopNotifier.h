#pragma once
/// Shows a notification on the desktop now: what the desktop build does with a scheduled
/// local notification that falls due while the game runs (a phone's system shows its own).
/// One per engine (`engine.Service<DesktopNotifier>()`); the default shows nothing, so tests
/// never reach the desktop; the app installs the platform's (`MakePlatformDesktopNotifier`).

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

/// The platform's notifier for the app to install: the desktop's session bus service
/// (DBusDesktopNotifier.h), none in a page. `appName` is the sender shown with them.
std::shared_ptr<DesktopNotifier> MakePlatformDesktopNotifier(const std::string& appName);

}  // namespace engine
