#pragma once
/// Tells the player what the save could not do (DataManager's notices: progress cannot be
/// saved, the save could not be read, the game is open twice), each once, on the notice
/// line of whatever scene is up. Put it on the persistent object; a notice waits until a
/// `TextNotify` has been on screen `settle` seconds (the mask is open by then) and no other
/// notice floats.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class SaveNotice : public engine::Component {
 public:
  /// Real seconds a notice line must have been up before a notice shows on it.
  float settle = 2.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Update() override;

 private:
  float m_up = 0.0f;  // seconds the current notice line has been there
  const void* m_line = nullptr;
};

}  // namespace game
