#pragma once
/// The settings page of the home scene: music, sound and vibration switches kept in the
/// player's `SettingSave`, the language page, and the rate-us, follow-us and feedback buttons
/// (they do nothing yet). Reached through `UIManager::SettingPage`.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class LanguagePage;
class SliderSetting;
struct SettingSave;

class SettingCS : public PageBase {
 public:
  engine::Ref<game::SliderSetting> sld_Music;
  engine::Ref<game::SliderSetting> sld_Sound;
  engine::Ref<game::SliderSetting> sld_Vibration;
  engine::Ref<engine::Button> btn_Close;
  engine::Ref<engine::Button> btn_Language;
  engine::Ref<engine::Button> btn_RateUs;
  engine::Ref<engine::Button> btn_FollowUs;
  engine::Ref<engine::Button> btn_Feedback;
  engine::Ref<game::LanguagePage> languagePage;

  /// The player's settings; null without a data manager.
  game::SettingSave* settingSave() const;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Opens the page with the saved settings on the switches.
  void Show() override;
  void SetUpMusic(bool On);
  /// Only stores the setting (the pause page's switch also tells the level's sounds).
  void SetUpSound(bool On);
  void SetUpVibration(bool On);
  void OpenLanguage();

 private:
  ButtonClicks m_clicks;
};

}  // namespace game
