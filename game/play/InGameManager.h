#pragma once
/// The in-game scene's anchor: holds the camera and the HUD and asks the game manager to
/// build the level when the scene starts. The level is made as its child.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"

namespace engine {
class CameraFollow;
}

namespace game {

class InGame;
class SupportSoundInGame;

class InGameManager : public Singleton<InGameManager> {
 public:
  engine::Ref<engine::CameraFollow> cam;
  engine::Ref<game::InGame> uiInGame;
  /// The pause page's object (the page itself comes with the pause work).
  engine::Ref<engine::GameObject> pausePage;
  /// The boss gate (no bosses yet).
  engine::Ref<engine::GameObject> gateBoss;
  engine::Ref<game::SupportSoundInGame> spSoundGame;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;

  engine::CameraFollow* Cam() const { return cam.Get(); }
  game::InGame* UIInGame() const { return uiInGame.Get(); }
  engine::GameObject* PausePage() const { return pausePage.Get(); }

  /// The HUD's part of a level's set-up.
  void SetUpInGame();
};

}  // namespace game
