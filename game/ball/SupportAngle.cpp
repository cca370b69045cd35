#include "game/ball/SupportAngle.h"

#include <cmath>
#include <cstdio>

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Log.h"

namespace game {

// Width goes first, so the angle is taken from the vertical: a box 2 wide and 1 high gives about
// 63.4, leaving 26.6 for `AngleLeftRight`. An unset collider gets the default too.
float SupportAngle::AngleTopBotton() const {
  const auto* box = dynamic_cast<const engine::BoxCollider2D*>(col2D.Get());
  if (box == nullptr) return kDefaultAngleDeg;
  const engine::Vec2 s = box->size();
  return std::atan2(s.x, s.y) * engine::kRadToDeg;
}

void SupportAngle::PrintReuslt() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "AngleTopBotton:%g and AngleLeftRight:%g", AngleTopBotton(),
                AngleLeftRight());
  engine::Log::Info(buf);
}

}  // namespace game
