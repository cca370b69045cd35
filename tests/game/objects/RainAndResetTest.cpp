// The coin rain's grid and callback, and the objects put back when the ball revives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "game/objects/CoinCS.h"
#include "game/objects/ListenToReLife.h"
#include "game/objects/SpawnerCoin.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

// Checks two things that happen around a fight or a fall: coins laid out on a grid with a callback
// some time later, and objects restored when the ball comes back to its checkpoint. Both tests
// start a level and add bare objects with the component under test to the current map, so no
// template is involved. The rain is followed over time by running seconds, while the revival is
// checked straight after the manager's call, with no step in between.
class RainAndReset : public playtest::PlayWorld {};

TEST_F(RainAndReset, RainLandsOnTheGridThenCallsBack) {
  Play();
  auto& go = session->engine().CreateObject("Boss", &session->manager().CurMap->transform());
  auto& rain = go.AddComponent<game::SpawnerCoin>();
  struct Grid {
    int col, row;
    engine::Vec2 first, last;
  } grids[] = {{5, 4, {-3.0f, 1.5f}, {3.0f, 6.0f}}, {4, 2, {-1.5f, 1.5f}, {3.0f, 3.0f}}};
  // Cells are 1.5 apart and rows start at 1.5. Five columns run from -3 to 3, evenly about the
  // middle; four run -1.5, 0, 1.5, 3, so an even count reaches one cell further to the right.
  for (const Grid& g : grids) {
    rain.col = g.col;
    rain.row = g.row;
    EXPECT_EQ(rain.CellPosition(0, 0), g.first);
    EXPECT_EQ(rain.CellPosition(g.col - 1, g.row - 1), g.last);
  }
  // The loop above leaves the grid at 4 by 2; the counts below expect 5 * 4 = 20 coins.
  rain.col = 5;
  rain.row = 4;
  Seconds(0.5f);
  TheBall().transform().SetPosition({30.0f, 5.0f, 0.0f});  // out of the rain, which it would collect
  Steps(2);
  // The level has coins of its own, so the rain is measured as the difference between two
  // searches.
  std::vector<game::CoinCS*> before;
  session->engine().FindObjectsOfType(before);
  int called = 0;
  rain.Spawner([&] { ++called; });
  Seconds(1.0f);
  std::vector<game::CoinCS*> after;
  session->engine().FindObjectsOfType(after);
  EXPECT_EQ(after.size(), before.size() + 20);
  int onGrid = 0;
  // The tolerance of 0.001 is tiny beside the spacing of 1.5, so one coin can match at most one
  // cell and adds at most 1 to the count.
  for (game::CoinCS* c : after) {
    const engine::Vec2 p = c->transform().position().xy();
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 4; ++y)
        if (std::abs(p.x - rain.CellPosition(x, y).x) < 1e-3f &&
            std::abs(p.y - rain.CellPosition(x, y).y) < 1e-3f)
          ++onGrid;
  }
  EXPECT_EQ(onGrid, 20);
  EXPECT_EQ(called, 0) << "2 s after the rain";
  // Brings the total to 2.2 s, just past the 2 s delay; the callback must have run once by then.
  Seconds(1.2f);
  EXPECT_EQ(called, 1);
}

TEST_F(RainAndReset, ReviveBringsBackWhatWasMovedOrSwitchedOff) {
  Play();
  auto make = [&](const char* name, bool resetWhenActive) -> engine::GameObject& {
    auto& go = session->engine().CreateObject(name, &session->manager().CurMap->transform());
    go.transform().SetPosition({12.0f, 8.0f, 0.0f});
    go.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Dynamic);
    go.AddComponent<game::ListenToReLife>().ResetWhenActive = resetWhenActive;
    return go;
  };
  // An object comes back if it was switched off or has ResetWhenActive set. The first row has
  // neither, so it stays where it was moved, at 20, and keeps its Static body.
  struct Case {
    const char* name;
    bool resetWhenActive;
    bool switchOff;
    bool expectBack;
  } cases[] = {{"dropped, active", false, false, false},
               {"switched off", false, true, true},
               {"always", true, false, true}};
  std::vector<engine::GameObject*> objs;
  for (const Case& c : cases) objs.push_back(&make(c.name, c.resetWhenActive));
  Steps(1);
  for (std::size_t i = 0; i < objs.size(); ++i) {
    objs[i]->transform().SetPosition({20.0f, 1.0f, 0.0f});
    objs[i]->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    if (cases[i].switchOff) objs[i]->SetActive(false);
  }
  // Nothing is stepped after this call, so position, body type and active state must all be
  // restored before it returns.
  session->manager().ComeBackCheckPoint();
  for (std::size_t i = 0; i < objs.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(objs[i]->activeSelf());
    EXPECT_EQ(objs[i]->transform().position().x, cases[i].expectBack ? 12.0f : 20.0f);
    EXPECT_EQ(objs[i]->GetComponent<engine::Rigidbody2D>()->bodyType(),
              cases[i].expectBack ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
  }
}

}  // namespace
