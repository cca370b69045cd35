#pragma once
/// The Back key of the home scene (Escape, the phone's Back: the action "Pause"). It closes
/// the top page where one is open (`UIManager::CloseTopPage`); on the home page itself it asks
/// "Quit the game?" before anything ends: Yes quits (the platform's quit, as closing the
/// window), No or Back again closes the question. Sits on its own canvas above the home
/// scene's pages; `btn_Back` is an invisible button bound to the action, always there, and
/// `objDialog` the question (dim, panel, Yes, No), hidden until asked.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class QuitPage : public PageBase {
 public:
  engine::Ref<engine::Button> btn_Back;
  engine::Ref<engine::GameObject> objDialog;
  engine::Ref<engine::Button> btn_Yes;
  engine::Ref<engine::Button> btn_No;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Asks the question.
  void Show() override;
  /// Back while the question is up answers No.
  bool OnBackKey() override;
  /// The Back key: the top page closes, else the question is asked, or closed when it is up;
  /// nothing while a full-screen ad holds the game or the mask closes on a scene change.
  void Back();
  /// Yes: the game ends as when its window is closed (the record is saved on the way out).
  void Quit();
  /// No: the question goes.
  void Close();
  bool IsAsking() const;

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
