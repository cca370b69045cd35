/*
 * Answers device queries straight from SDL, the system's interface list and the environment.
 * Nothing is cached, so each call sees the state of that moment and the methods can be called in
 * any order. Vibration does nothing until SDL's game controller subsystem is running.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
// Stops at the first character that is not a letter, so "pt_BR.UTF-8" gives "pt"; null gives an
// empty string.
std::string LanguageFromTag(const char* tag) {
  std::string code;
  for (const char* p = tag; p && *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  return code;
}
}  // namespace

std::shared_ptr<Device> Device::MakeDefault() { return std::make_shared<DesktopDevice>(); }

void DesktopDevice::Vibrate(int milliseconds) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // SDL finds a controller by instance id only once it has been opened; for others this is null
    // and they are skipped.
    SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
    if (pad) SDL_GameControllerRumble(pad, 0x6000, 0x9000, static_cast<Uint32>(milliseconds));
  }
}

Reachability DesktopDevice::InternetReachability() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    const bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    // Loopback runs without any network, so it does not count.
    if (running && !(a->ifa_flags & IFF_LOOPBACK) && a->ifa_addr) up = true;
  }
  freeifaddrs(list);
  return up ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

std::string DesktopDevice::SystemLanguage() const {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string code = locales[0].language ? LanguageFromTag(locales[0].language) : "";
    SDL_free(locales);
    if (!code.empty()) return code;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX") return LanguageFromTag(v);
  }
  return "en";
}

}  // namespace engine
