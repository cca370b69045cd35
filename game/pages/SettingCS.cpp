/*
 * Connects the settings switches to the player's saved settings in both directions. Opening the
 * page puts the saved values on the switches, and a switch that reports a change calls back into a
 * setter here, which writes the value straight into the save. Music is also passed on to the sound
 * manager at once.
 */
#include "game/pages/SettingCS.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/pages/LanguagePage.h"
#include "game/ui/SliderSetting.h"

namespace game {

void SettingCS::Fields(engine::FieldVisitor& f) {
  f("sld_Music", sld_Music);
  f("sld_Sound", sld_Sound);
  f("sld_Vibration", sld_Vibration);
  f("btn_Close", btn_Close);
  f("btn_Language", btn_Language);
  f("btn_RateUs", btn_RateUs);
  f("btn_FollowUs", btn_FollowUs);
  f("btn_Feedback", btn_Feedback);
  f("languagePage", languagePage);
}

// Points into the data manager's own record, so a write through it changes the setting in place.
// Callers fetch it anew for each use and test for null.
SettingSave* SettingCS::settingSave() const {
  DataManager* dm = DataManager::Existing();
  return dm ? &dm->PlayerData().SettingSave : nullptr;
}

void SettingCS::Awake() {
  if (SliderSetting* s = sld_Music.Get()) s->Init([this](bool on) { SetUpMusic(on); });
  if (SliderSetting* s = sld_Sound.Get()) s->Init([this](bool on) { SetUpSound(on); });
  if (SliderSetting* s = sld_Vibration.Get()) s->Init([this](bool on) { SetUpVibration(on); });
  m_clicks.Bind(btn_Close, [this] { gameObject().SetActive(false); });
  m_clicks.Bind(btn_Language, [this] { OpenLanguage(); });
  // Nothing to open yet on the desktop: no store page, no social page, no mail form.
  for (const auto* b : {&btn_RateUs, &btn_FollowUs, &btn_Feedback}) m_clicks.Bind(*b, [] {});
  if (LanguagePage* page = languagePage.Get()) page->gameObject().SetActive(false);
}

void SettingCS::OnDestroy() { m_clicks.Clear(); }

// Activation comes first, so the page opens even without a data manager; the switches then keep
// their previous state.
void SettingCS::Show() {
  gameObject().SetActive(true);
  const SettingSave* s = settingSave();
  if (s == nullptr) return;
  if (SliderSetting* sl = sld_Music.Get()) sl->ShowDefaul(s->OnMusic);
  if (SliderSetting* sl = sld_Sound.Get()) sl->ShowDefaul(s->OnSound);
  if (SliderSetting* sl = sld_Vibration.Get()) sl->ShowDefaul(s->OnVibration);
}

// The save and the sound manager are tested separately, so either one is served when the other is
// absent.
void SettingCS::SetUpMusic(bool On) {
  if (SettingSave* s = settingSave()) s->OnMusic = On;
  if (SoundManager* sm = SoundManager::Existing()) sm->MusicOnOff(On);
}

void SettingCS::SetUpSound(bool On) {
  if (SettingSave* s = settingSave()) s->OnSound = On;
}

void SettingCS::SetUpVibration(bool On) {
  if (SettingSave* s = settingSave()) s->OnVibration = On;
}

// The settings page stays active underneath.
void SettingCS::OpenLanguage() {
  LanguagePage* page = languagePage.Get();
  if (page == nullptr) return;
  page->gameObject().SetActive(true);
  page->Show();
}

}  // namespace game
