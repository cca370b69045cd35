/*
 * Runs the in-game pause menu. Show stops time, while Close only deactivates the page and leaves
 * it to OnDisable to start time again, so hiding the page by another route unfreezes the level
 * too. Awake wires the buttons and sliders to the methods; the setting methods write into the live
 * player record and, for music and sound, also tell the audio side. Home, retry and skip reach the
 * game through shared managers that may be absent.
 */
#include "game/pages/PausePage.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/MaskPage.h"
#include "game/frame/SceneGame.h"
#include "game/pages/LanguagePage.h"
#include "game/play/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextNotify.h"

namespace game {

namespace {
// Null without a scene frame or a mask; GoHome and Retry then act at once instead of passing their
// action to StartClose.
MaskPage* Mask() {
  SceneGame* sg = SceneGame::Existing();
  return sg ? sg->MaskPage() : nullptr;
}
void AskInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->showIntertital(false, true, "BACK");
}
}  // namespace

void PausePage::Fields(engine::FieldVisitor& f) {
  f("sld_Music", sld_Music);
  f("sld_Sound", sld_Sound);
  f("sld_Vibration", sld_Vibration);
  f("sld_LeftHanded", sld_LeftHanded);
  f("lstBtnSize", lstBtnSize);
  f("objSizeSelect", objSizeSelect);
  f("btn_Language", btn_Language);
  f("btn_Home", btn_Home);
  f("btn_Retry", btn_Retry);
  f("btn_Skip", btn_Skip);
  f("btn_Close", btn_Close);
  f("languagePage", languagePage);
}

// Points into the player record itself, not a copy, so the setters below change the record by
// writing through it.
SettingSave* PausePage::settingSave() const {
  PlayerData* pd = playerData();
  return pd ? &pd->SettingSave : nullptr;
}

PlayerData* PausePage::playerData() const {
  DataManager* dm = DataManager::Existing();
  return dm ? &dm->PlayerData() : nullptr;
}

void PausePage::Awake() {
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (PausePage::*action)()) {
    m_clicks.Bind(ref, [this, action] { (this->*action)(); });
  };
  bind(btn_Close, &PausePage::Close);
  bind(btn_Home, &PausePage::GoHome);
  bind(btn_Retry, &PausePage::Retry);
  bind(btn_Skip, &PausePage::AdsSkip);
  bind(btn_Language, &PausePage::OpenLanguage);
  // No language page in this scene: no button that does nothing.
  if (engine::Button* b = btn_Language.Get(); b && !languagePage) b->gameObject().SetActive(false);
  if (SliderSetting* s = sld_Music.Get()) s->callback = [this](bool on) { SetUpMusic(on); };
  if (SliderSetting* s = sld_Sound.Get()) s->callback = [this](bool on) { SetUpSound(on); };
  if (SliderSetting* s = sld_Vibration.Get()) s->callback = [this](bool on) { SetUpVibration(on); };
  if (SliderSetting* s = sld_LeftHanded.Get()) s->callback = [this](bool on) { SetUpLeftHanded(on); };
  // The position in the list becomes the stored size, so the order of `lstBtnSize` must follow the
  // ControlSize values. `i` is captured by value, which gives each button its own number.
  for (std::size_t i = 0; i < lstBtnSize.size(); ++i)
    m_clicks.Bind(lstBtnSize[i], [this, i] { SetUpControlSize(static_cast<int>(i)); });
}

// Sets the scale to 1 rather than back to an earlier value.
void PausePage::OnDisable() { SetTimeScale(1.0f); }

void PausePage::OnDestroy() { m_clicks.Clear(); }

void PausePage::SetTimeScale(float scale) { gameObject().engine().time().timeScale = scale; }

void PausePage::Show() {
  // Shown without being opened first would freeze the level behind nothing.
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // Frozen before the settings are looked up, so the level stops even when there is no record to
  // show.
  SetTimeScale(0.0f);
  const SettingSave* s = settingSave();
  if (s == nullptr) return;
  if (SliderSetting* sl = sld_Music.Get()) sl->ShowDefaul(s->OnMusic);
  if (SliderSetting* sl = sld_Sound.Get()) sl->ShowDefaul(s->OnSound);
  if (SliderSetting* sl = sld_Vibration.Get()) sl->ShowDefaul(s->OnVibration);
  if (SliderSetting* sl = sld_LeftHanded.Get()) sl->ShowDefaul(s->LeftHanded);
  if (DisplayObjects* d = objSizeSelect.Get()) d->Active({s->ControlSize});
}

void PausePage::Close() { gameObject().SetActive(false); }

void PausePage::Open() {
  gameObject().SetActive(true);
  Show();
}

bool PausePage::IsOpen() const { return gameObject().activeInHierarchy(); }

void PausePage::SetUpMusic(bool On) {
  if (SettingSave* s = settingSave()) s->OnMusic = On;
  if (SoundManager* sm = SoundManager::Existing()) sm->MusicOnOff(On);
}

// Sound is announced by an event, where music is switched by a direct call. The record is written
// first, so a listener that reads it finds the new value.
void PausePage::SetUpSound(bool On) {
  if (SettingSave* s = settingSave()) s->OnSound = On;
  EventDispatcher::Dispatch(gameObject().engine(), EventStruct::ChangeSound(On));
}

void PausePage::SetUpVibration(bool On) {
  if (SettingSave* s = settingSave()) s->OnVibration = On;
}

void PausePage::SetUpLeftHanded(bool On) {
  if (SettingSave* s = settingSave()) s->LeftHanded = On;
}

void PausePage::SetUpControlSize(int size) {
  // A size outside 0 to kControlSizeCount - 1 is dropped before anything is stored or marked.
  if (size < 0 || size >= kControlSizeCount) return;
  if (SettingSave* s = settingSave()) s->ControlSize = size;
  if (DisplayObjects* d = objSizeSelect.Get()) d->Active({size});
}

void PausePage::OpenLanguage() {
  LanguagePage* page = languagePage.Get();
  if (page == nullptr) return;
  page->gameObject().SetActive(true);
  page->Show();
}

// Closing first lets time run before the mask starts. The `home` action captures nothing of the
// page, so it can run later whatever has become of the page, and it sets HomeType before asking
// for the scene.
void PausePage::GoHome() {
  Close();
  auto home = [] {
    if (GameManager* gm = GameManager::Existing()) gm->HomeType = TypeHome::Home;
    if (SceneGame* sg = SceneGame::Existing()) sg->LoadScene(SceneGame::TypeScene::Home, true);
  };
  if (MaskPage* mask = Mask())
    mask->StartClose(home, true);
  else
    home();
  AskInterstitial();
}

void PausePage::Retry() {
  Close();
  bool paid = false;
  // The heart is tried first; Free_Heart is looked at only when BuyItem refuses, and it is not
  // used up here. With BuyItem false and a Free_Heart amount of 1, `paid` is true. Without a
  // player record it stays false.
  if (PlayerData* pd = playerData())
    paid = pd->BuyItem(std::nullopt, ItemStack(ItemID::Heart, 1)) ||
           pd->GetItemStackByID(ItemID::Free_Heart).Amount > 0;
  if (paid) {
    // Captures nothing and looks the managers up when it runs. The level is loaded before the mask
    // is told to open, so the player does not see the old level again.
    auto reload = [] {
      if (GameManager* gm = GameManager::Existing()) gm->LoadLevel({});
      if (MaskPage* mask = Mask()) mask->StartOpen({}, true);
    };
    if (MaskPage* mask = Mask())
      mask->StartClose(reload, true);
    else
      reload();
  } else if (TextNotify* notice = TextNotify::Existing()) {
    notice->Show(gameObject().engine().Service<engine::Localization>().Translate("dont have heart"));
  }
  // Reached on both paths, so a retry refused for want of a heart asks for the ad too.
  AskInterstitial();
}

// Unlike GoHome and Retry, this leaves the page open and the level frozen until the video
// succeeds; a failed video changes nothing. The level is skipped even if the page is gone by then,
// as only closing needs it.
void PausePage::AdsSkip() {
  AdsManager* ads = AdsManager::Instance();
  if (ads == nullptr) return;  // no video to watch: the page stays open
  engine::Ref<PausePage> self(this);
  ads->ShowVideoReward([self](bool ok) {
    if (!ok) return;
    if (GameManager* gm = GameManager::Existing()) gm->SkipLevel();
    if (PausePage* page = self.Get()) page->Close();
  });
}

}  // namespace game
