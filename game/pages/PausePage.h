#pragma once
/// The in-game pause page. Opening it freezes the level (time scale 0); every way out
/// (close, home, retry, a skip by video, the scene going away) closes it first, which lets
/// time run again. It carries the music, sound and vibration switches, the language page,
/// retry for a heart, skip by rewarded video and the way home.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/play/IPausePage.h"
#include "game/ui/ButtonClicks.h"
#include "game/ui/PageBase.h"

namespace engine {
class Button;
}

namespace game {

class DisplayObjects;
class LanguagePage;
class PlayerData;
class SliderSetting;
struct SettingSave;

class PausePage : public PageBase, public IPausePage {
 public:
  engine::Ref<game::SliderSetting> sld_Music;
  engine::Ref<game::SliderSetting> sld_Sound;
  engine::Ref<game::SliderSetting> sld_Vibration;
  /// The on-screen controls: the left-handed switch and one button per size (small, medium,
  /// large) with `objSizeSelect` marking the chosen one (variant = `ControlSize`).
  engine::Ref<game::SliderSetting> sld_LeftHanded;
  std::vector<engine::Ref<engine::Button>> lstBtnSize;
  engine::Ref<game::DisplayObjects> objSizeSelect;
  engine::Ref<engine::Button> btn_Language;
  engine::Ref<engine::Button> btn_Home;
  engine::Ref<engine::Button> btn_Retry;
  engine::Ref<engine::Button> btn_Skip;
  engine::Ref<engine::Button> btn_Close;
  /// The scene's own language page; without one the language button is hidden.
  engine::Ref<game::LanguagePage> languagePage;

  /// The player record's settings and the record itself; null without a data manager.
  game::SettingSave* settingSave() const;
  game::PlayerData* playerData() const;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Freezes the level and shows the saved settings on the switches.
  void Show() override;
  void Retry();
  void AdsSkip();
  void SetUpMusic(bool On);
  void SetUpSound(bool On);
  void SetUpVibration(bool On);
  void SetUpLeftHanded(bool On);
  /// Stores a `ControlSizes` value and marks its button.
  void SetUpControlSize(int size);
  /// The close button: hides the page (time runs again).
  void Close() override;
  /// Activates the page and shows it.
  void Open() override;
  /// The page is shown in the scene.
  bool IsOpen() const override;
  /// The home button.
  void GoHome();
  void OpenLanguage();

 private:
  void SetTimeScale(float scale);
  ButtonClicks m_clicks;
};

}  // namespace game
