#pragma once
// A headless world for the effect pool and the pickup flight: the game, render and
// interface types registered, an engine driven frame by frame on a virtual clock.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/Registry.h"
#include "game/frame/EventDispatcher.h"

namespace objtest {

inline void RegisterTypes(engine::TypeRegistry& r) {
  game::RegisterGameTypes(r);
  engine::RegisterRenderTypes(r);
  engine::RegisterUiTypes(r);
}

class ObjectsWorld : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTypes(engine.types()); }
  engine::Engine engine;
  engine::HeadlessLoop loop{engine};
};

}  // namespace objtest
