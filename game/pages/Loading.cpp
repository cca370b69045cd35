/*
 * Start dresses the figure, empties the bar and starts FillBar, which counts up to 1 and then
 * leaves for Home. The bar measures no real loading: the progress lives in a local count, so the
 * move happens even without a bar image.
 */
#include "game/pages/Loading.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiEffects.h"
#include "game/data/DataManager.h"
#include "game/frame/SceneGame.h"

namespace game {

void Loading::Fields(engine::FieldVisitor& f) {
  f("barPercent", barPercent);
  f("skeletonGraphic", skeletonGraphic);
}

float Loading::Fill() const { return barPercent ? barPercent->fillAmount : 0.0f; }

void Loading::Start() {
  if (engine::UiFigure* fig = skeletonGraphic.Get()) {
    if (DataManager* dm = DataManager::Instance()) {
      if (const ItemData* ball = dm->GetItemDataByID(dm->PlayerData().IndexBallUse()))
        fig->initialSkin = std::to_string(ball->BallID);
    }
    // Comes after the skin is set, so the figure is built with it.
    fig->Initialize();
  }
  if (barPercent) barPercent->fillAmount = 0.0f;
  StartRoutine(FillBar());
}

engine::Routine Loading::FillBar() {
  float count = 0.0f;
  engine::Random& random = gameObject().engine().random();
  while (true) {
    // The clamp lands the sum on exactly 1; steps of 0.005 to 0.05 take roughly 200 to 20 frames.
    count = std::min(count + random.Range(kStepMin, kStepMax), 1.0f);
    if (barPercent) barPercent->fillAmount = count;
    co_await engine::NextFrame{};
    if (count >= 1.0f) break;
  }
  if (SceneGame* sg = SceneGame::Instance())
    sg->LoadScene(SceneGame::TypeScene::Home, true);
  else
    gameObject().engine().scenes().LoadSceneAsync(
        static_cast<int>(SceneGame::TypeScene::Home));  // no frame: no mask
}

}  // namespace game
