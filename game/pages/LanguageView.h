#pragma once
/// One language's button on the language page: the language's own name, framed while it is
/// the chosen language.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/Language.h"
#include "game/ui/ButtonClicks.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class LanguagePage;

class LanguageView : public engine::Component {
 public:
  engine::Ref<engine::Button> btnCur;
  game::Language language = game::Language::ENGLISH;
  /// The frame of the chosen language.
  engine::Ref<engine::GameObject> border;
  engine::Ref<engine::Text> txt_Language;
  engine::Ref<game::LanguagePage> page;

  game::Language Language() const { return language; }

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Stores the page and writes the language's name on the button.
  void Init(LanguagePage* languagePage);
  /// The frame, when this is the saved language.
  void Show();
  /// Saves the language and switches the game's texts to it.
  void OnClickButton();

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
