#pragma once
/// The in-game scene's anchor: holds the camera and the HUD and asks the game manager to
/// build the level when the scene starts. The level is made as its child.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/frame/Singleton.h"
#include "game/play/IInGameHud.h"
#include "game/play/IPausePage.h"

namespace engine {
class CameraFollow;
}

namespace game {

class SupportSoundInGame;

class InGameManager : public Singleton<InGameManager> {
 public:
  engine::Ref<engine::CameraFollow> cam;
  /// The HUD (`InGame`).
  engine::Ref<game::IInGameHud> uiInGame;
  /// The pause page (`PausePage`; starts closed, the HUD's pause button opens it).
  engine::Ref<game::IPausePage> pausePage;
  /// The boss gate (no bosses yet).
  engine::Ref<engine::GameObject> gateBoss;
  engine::Ref<game::SupportSoundInGame> spSoundGame;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;

  engine::CameraFollow* Cam() const { return cam.Get(); }
  game::IInGameHud* UIInGame() const { return uiInGame.Get(); }
  game::IPausePage* PausePage() const { return pausePage.Get(); }

  /// The HUD's part of a level's set-up: the caption, and the heart bar redrawn, since a
  /// retry builds the level again with full hearts inside the same scene.
  void SetUpInGame();
};

}  // namespace game
