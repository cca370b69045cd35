// The desktop has its window, its keys and its files: no hooks.
#include "app/PlatformApp.h"

namespace app {

std::unique_ptr<PlatformApp> StartPlatformApp(engine::Engine&, engine::UiSystem&, engine::Graphics&) {
  return nullptr;
}

}  // namespace app
