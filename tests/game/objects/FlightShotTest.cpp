// Looks at the effects and a flight once: the four pooled effects and five coin icons on
// their way to a counter, drawn headless by the software back end and saved as
// <temp>/bq_fx_flight.png (path printed), plus a check that the effects and the icons
// actually coloured the frame where they are.
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/objects/CollecItemTarget.h"
#include "game/objects/CollectItemController.h"
#include "game/objects/EffectPool.h"
#include "tests/game/objects/ObjectsTestSupport.h"

namespace {

class FlightShot : public objtest::ObjectsWorld {};

TEST_F(FlightShot, EffectsAndFlightDrawWhereTheyAre) {
  std::string err;
  auto gfx = engine::Graphics::Create({.width = 960, .height = 540, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  engine::RenderSystem render(engine, *gfx);
  render.SetPresent(false);
  engine::UiSystem ui(engine, &render);
  auto& cam = engine.CreateObject("Cam").AddComponent<engine::Camera>();
  cam.orthographicSize = 5;
  cam.backgroundColor = {0.2f, 0.45f, 0.75f, 1};

  engine.CreateObject("Data").AddComponent<game::DataManager>();
  auto& holder = engine.CreateObject("Pool");
  auto& pool = holder.AddComponent<game::EffectPool>();
  pool.InitData(&holder.transform());

  auto& canvasGo = engine.CreateObject("Overlay");
  auto& canvas = canvasGo.AddComponent<engine::Canvas>();
  auto& counterGo = engine.CreateObject("CoinCounter", &canvasGo.transform());
  auto& counterRect = counterGo.AddComponent<engine::RectTransform>();
  counterRect.sizeDelta = {96, 96};
  counterRect.anchoredPosition = {740, 420};  // canvas (1700, 960): top right
  counterGo.AddComponent<engine::Image>().SetSprite("art/ui/icons/coin.svg");
  counterGo.AddComponent<game::CollecItemTarget>();
  auto& flightGo = engine.CreateObject("Flight", &canvasGo.transform());
  flightGo.AddComponent<engine::RectTransform>().Stretch();
  auto& flight = flightGo.AddComponent<game::CollectItemController>();
  flight.posCoin = &counterRect;

  const engine::Vec3 spots[] = {{-6, 2, 0}, {-2, 2, 0}, {2, 2, 0}, {6, -2, 0}};
  pool.ShowEffectNamed("CoinCollect", spots[0]);
  pool.ShowEffect(std::string_view("BallJump"), spots[1], {0, 1});
  pool.ShowEffect(game::EffectPool::EffectName::EnemyBomb, spots[2], {0, 1});
  pool.ShowEffect(game::EffectPool::EffectName::GroundCrack, spots[3], {0, 1});
  loop.RunFrames(1);  // first layout places the counter
  flight.GetCollection({game::ItemID::Coin, 5}, {-6, -3, 0}, {});
  flight.GetColectionUI({game::ItemID::Coin, 5}, {960, 300, 0}, {});
  loop.RunSeconds(0.2);  // effects mid-burst; world icons a third of the way
  render.DrawFrame();

  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  const std::uint32_t background = engine::PixelAt(px, w, 5, h - 5);
  auto changedNear = [&](engine::Vec2 screen, int r) {
    int changed = 0;
    for (int y = -r; y <= r; ++y)
      for (int x = -r; x <= r; ++x) {
        const int sx = static_cast<int>(screen.x) + x, sy = static_cast<int>(screen.y) + y;
        if (sx >= 0 && sy >= 0 && sx < w && sy < h && engine::PixelAt(px, w, sx, sy) != background) ++changed;
      }
    return changed;
  };
  for (const auto& s : spots) EXPECT_GT(changedNear(cam.WorldToScreen(s.xy()), 20), 20) << s.x;
  // The world icons, seen in screen pixels where the canvas puts them.
  const auto* icon = flight.collectDisplay.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_GT(
      changedNear(canvas.CanvasToScreenPoint(icon->GetComponent<engine::RectTransform>()->CanvasPosition()),
                  10),
      30);

  const auto file = std::filesystem::temp_directory_path() / "bq_fx_flight.png";
  ASSERT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
  std::printf("flight screenshot: %s\n", file.c_str());
}

}  // namespace
