#pragma once
/// `ballquest --level FILE [--watch]`: the game boots as usual and, once the home page is up,
/// starts that level (no heart charged). With --watch the level is rebuilt whenever its file
/// changes (`app::LevelWatch`) and a refused edit's errors show over the game in the small
/// built-in font, until the file is good again.
#include <memory>

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace app {

class LevelPlay;
/// Null without --level. Keep it alive while the engine runs; `render` may be null.
std::shared_ptr<LevelPlay> StartLevelPlay(engine::Engine& engine, engine::RenderSystem* render);

}  // namespace app
