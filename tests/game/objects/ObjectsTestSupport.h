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

inline void RegisterTypesOnce() {
  static bool done = [] {
    engine::TypeRegistry& r = engine::TypeRegistry::Global();
    if (!r.Has("Ball")) game::RegisterGameTypes(r);
    if (!r.Has("ParticleEmitter")) engine::RegisterRenderTypes(r);
    if (!r.Has("Canvas")) engine::RegisterUiTypes(r);
    return true;
  }();
  (void)done;
}

class ObjectsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTypesOnce();
    game::EventDispatcher::ClearAllForTests();
  }
  void TearDown() override { game::EventDispatcher::ClearAllForTests(); }
  engine::Engine engine;
  engine::HeadlessLoop loop{engine};
};

}  // namespace objtest
