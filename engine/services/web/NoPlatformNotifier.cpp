#include "engine/services/DesktopNotifier.h"

namespace engine {

// A page shows its due notifications in the game (the caller's notice): no system service.
std::shared_ptr<DesktopNotifier> MakePlatformDesktopNotifier(const std::string&) {
  return std::make_shared<NoDesktopNotifier>();
}

}  // namespace engine
