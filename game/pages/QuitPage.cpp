#include "game/pages/QuitPage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PlatformEvents.h"
#include "game/frame/SceneGame.h"
#include "game/pages/UIManager.h"

namespace game {

void QuitPage::Fields(engine::FieldVisitor& f) {
  f("btn_Back", btn_Back);
  f("objDialog", objDialog);
  f("btn_Yes", btn_Yes);
  f("btn_No", btn_No);
}

void QuitPage::Awake() {
  if (engine::GameObject* d = objDialog.Get()) d->SetActive(false);
  m_clicks.Bind(btn_Back, [this] { Back(); });
  m_clicks.Bind(btn_Yes, [this] { Quit(); });
  m_clicks.Bind(btn_No, [this] { Close(); });
}

void QuitPage::OnDestroy() { m_clicks.Clear(); }

bool QuitPage::IsAsking() const {
  const engine::GameObject* d = objDialog.Get();
  return d != nullptr && d->activeInHierarchy();
}

void QuitPage::Show() {
  if (engine::GameObject* d = objDialog.Get()) d->SetActive(true);
}

void QuitPage::Close() {
  if (engine::GameObject* d = objDialog.Get()) d->SetActive(false);
}

bool QuitPage::OnBackKey() {
  Close();
  return true;
}

void QuitPage::Back() {
  // A full-screen ad holds the game while it is up; the question would wait, unseen, under it.
  if (gameObject().engine().time().holds > 0) return;
  // The mask is closing on a scene change: the question would go with the scene.
  if (SceneGame* sg = SceneGame::Existing(); sg && sg->MaskPage() && sg->MaskPage()->IsBlocking()) return;
  if (IsAsking()) {
    OnBackKey();
    return;
  }
  // Mobile players expect Back to step back first: a page open over home closes.
  if (UIManager* ui = UIManager::Existing(); ui && ui->CloseTopPage()) return;
  Show();
}

void QuitPage::Quit() {
  Close();
  if (auto* events = gameObject().engine().GetSystem<engine::PlatformEvents>()) {
    events->RequestQuit();
    return;
  }
  engine::Log::Info("QuitPage: no platform window to close; the game goes on");
}

}  // namespace game
