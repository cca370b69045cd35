#pragma once
/// Marker without fields: its object (with everything on it and under it) survives every
/// scene load from its creation on.

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class GameDontDestroy : public engine::Component {
 public:
  void Fields(engine::FieldVisitor&) override {}
  void Awake() override { gameObject().engine().DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
