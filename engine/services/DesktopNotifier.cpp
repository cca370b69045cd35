/*
 * Makes the default notifier, the one that shows nothing.
 */
#include "engine/services/DesktopNotifier.h"

namespace engine {

std::shared_ptr<DesktopNotifier> DesktopNotifier::MakeDefault() {
  return std::make_shared<NoDesktopNotifier>();
}

}  // namespace engine
