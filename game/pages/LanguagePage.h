#pragma once
/// The language list: one `LanguageView` per language, the chosen one framed. A pick is saved
/// in the player's `SettingSave` and switches every localised label of the game at once.
/// The settings page and the pause page each open their own.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class LanguageView;
struct SettingSave;

class LanguagePage : public PageBase {
 public:
  std::vector<engine::Ref<game::LanguageView>> lstLangView;
  engine::Ref<engine::Button> btn_Confirm;
  /// The view of the chosen language.
  engine::Ref<game::LanguageView> curLanguage;
  bool IsRender = false;

  /// The player's settings; null without a data manager.
  game::SettingSave* SettingSave() const;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Sets the views up once, then frames the saved language.
  void Show() override;
  /// Saves `view`'s language and moves the frame to it.
  void SetUpCurLanguage(LanguageView* view);

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
