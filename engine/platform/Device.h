#pragma once
/// Small device services behind interfaces, so tests can stand in for the machine:
/// vibration, internet reachability and the system language. Read through the engine
/// (`engine.Service<Device>()`); tests install theirs with `engine.SetService<Device>`.

#include <memory>
#include <string>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class Device {
 public:
  virtual ~Device() = default;
  /// Vibrates for about `milliseconds` (a desktop rumbles connected gamepads).
  virtual void Vibrate(int milliseconds) = 0;
  virtual Reachability InternetReachability() const = 0;
  /// Lower-case ISO 639-1 code of the user's preferred language ("en", "vi", "hi"...).
  virtual std::string SystemLanguage() const = 0;

  /// An engine's device until another is set: the desktop one.
  static std::shared_ptr<Device> MakeDefault();
};

/// The desktop machine: SDL locales and gamepads, network interfaces.
class DesktopDevice final : public Device {
 public:
  void Vibrate(int milliseconds) override;
  Reachability InternetReachability() const override;
  std::string SystemLanguage() const override;
};

}  // namespace engine
