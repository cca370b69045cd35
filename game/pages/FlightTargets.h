#pragma once
/// Where the pickup flight lands in the home scene. The home page's counters are the targets;
/// a full-screen page that hides the home page brings counters of its own and points the
/// flight at them while it is open.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game::FlightTargets {

/// Points the flight at these counters (an empty one keeps the current target).
void Use(const engine::Ref<engine::RectTransform>& coin, const engine::Ref<engine::RectTransform>& heart);
/// Back to the home page's counters.
void UseHome();

}  // namespace game::FlightTargets
