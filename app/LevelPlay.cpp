/*
 * Starts one chosen level as soon as the home scene is ready and, on request, keeps a watcher on
 * its file with an overlay for the results. An engine system checks each frame until the game can
 * take a level, looks the path up in the level catalogue and hands theme and number to the game
 * manager. The overlay only reads the watcher: its error text and its reload count. Overlay and
 * watcher are owned by the system, which takes the overlay off the renderer before either is
 * destroyed.
 */
#include "app/LevelPlay.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "app/AuthorCommands.h"
#include "app/LevelWatch.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/render/DebugFont.h"
#include "engine/render/RenderSystem.h"
#include "game/frame/SceneGame.h"
#include "game/play/GameManager.h"

namespace app {

namespace {

/// The watch's errors over the game, and a short note after each reload.
class WatchOverlay final : public engine::ScreenLayer {
 public:
  WatchOverlay(engine::Engine& engine, engine::DebugFont& font, const app::LevelWatch& watch)
      : m_engine(engine), m_font(font), m_watch(watch) {}

  void DrawScreen(engine::DrawList& list, engine::SpriteCache*, int width, int) override {
    // Unscaled time lets the note run out even while game time is slowed or stopped.
    const double now = m_engine.time().unscaledTime;
    // A changed count is the only sign of a reload. Seen at 10.0 s, it keeps the note up until
    // 11.5 s, unless there is error text, which takes precedence.
    if (m_watch.reloads() != m_seenReloads) {
      m_seenReloads = m_watch.reloads();
      m_noteUntil = now + kNoteSeconds;
    }
    std::string text = m_watch.OverlayText();
    if (text.empty() && now < m_noteUntil) text = "level reloaded\n";
    if (text.empty()) return;
    // Under the HUD's top row; long lines wrap (the face is monospaced).
    constexpr float kLine = 16.0f, kMargin = 8.0f, kTop = 120.0f;
    const float w = static_cast<float>(width) - 2 * kMargin;
    const float column = std::max(1.0f, m_font.Measure("M", kLine));
    // For a width of 400 and 8-pixel characters, w is 384 and (384 - 16) / 8 gives 46 columns, so
    // a 100-character line becomes pieces of 46, 46 and 8. Narrow windows still get 20 columns. In
    // the loop below, the at == 0 case keeps an empty line as one blank row.
    const std::size_t columns =
        std::max<std::size_t>(20, static_cast<std::size_t>((w - 2 * kMargin) / column));
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      for (std::size_t at = 0; at < line.size() || at == 0; at += columns)
        lines.push_back(line.substr(at, columns));
    const float h = static_cast<float>(lines.size()) * kLine + 2 * kMargin;
    const engine::Color back{0.1f, 0.02f, 0.05f, 0.8f};
    const engine::Vec2 a{kMargin, kTop};
    list.Begin({0, 0}, nullptr);
    list.Quad(engine::MakeVertex(a, back), engine::MakeVertex({a.x + w, a.y}, back),
              engine::MakeVertex({a.x + w, a.y + h}, back), engine::MakeVertex({a.x, a.y + h}, back));
    float y = a.y + kMargin;
    for (const std::string& line : lines) {
      m_font.Draw(list, {0, 1}, line, {a.x + kMargin, y}, kLine, engine::Color{1, 0.85f, 0.4f, 1});
      y += kLine;
    }
  }

 private:
  static constexpr double kNoteSeconds = 1.5;
  engine::Engine& m_engine;
  engine::DebugFont& m_font;
  const app::LevelWatch& m_watch;
  int m_seenReloads = 0;
  double m_noteUntil = 0;
};

}  // namespace

/// Starts the level once the home page is up, then watches its file.
class LevelPlay final : public engine::EngineSystem {
 public:
  LevelPlay(engine::Engine& engine, engine::RenderSystem* render, std::string level, bool watch)
      : m_engine(engine), m_render(render), m_level(std::move(level)) {
    m_engine.AddSystem(this);
    if (watch) {
      m_watch = std::make_unique<app::LevelWatch>(m_engine, m_level);
      // Without a renderer the file is still watched and reloaded; just the overlay is left out.
      if (m_render) {
        m_overlay = std::make_unique<WatchOverlay>(m_engine, m_render->debugFont(), *m_watch);
        m_render->AddScreenLayer(m_overlay.get());
      }
    }
  }
  ~LevelPlay() override {
    if (m_render && m_overlay) m_render->RemoveScreenLayer(m_overlay.get());
    LeaveEngine();
  }

  void OnFrameBegin() override {
    if (m_started) return;
    game::GameManager* gm = game::GameManager::Existing();
    const engine::SceneManager& scenes = m_engine.scenes();
    // Each condition covers a stage of booting: the managers must exist, no scene may be loading,
    // and the active scene must be Home. Until then the next frame tries again.
    if (gm == nullptr || game::SceneGame::Existing() == nullptr || scenes.isLoading() ||
        scenes.activeSceneIndex() != static_cast<int>(game::SceneGame::TypeScene::Home))
      return;
    // Set before the lookup, so a bad or unknown level is reported once and not on every frame.
    m_started = true;
    const engine::LevelCatalogue catalogue =
        engine::LevelCatalogue::Scan(m_engine, game::GameManager::LevelLoadOptions());
    for (const engine::LevelEntry& e : catalogue.entries()) {
      if (e.file != m_level) continue;
      if (!e.ok()) {
        std::fprintf(stderr, "ballquest: %s", engine::LevelErrorText(e.errors).c_str());
        return;
      }
      // Any theme folder other than the Factory one is taken as GrassField.
      gm->CurTheme = e.themeFolder == game::GameManager::ThemeFolder(game::Theme::Factory)
                         ? game::Theme::Factory
                         : game::Theme::GrassField;
      gm->CurLevel = e.levelMap;
      std::printf("playing %s%s\n", m_level.c_str(), m_watch ? "; it reloads when the file changes" : "");
      // StartGame is not told which level to play, so the theme and level number above must be set
      // first.
      gm->StartGame(true);
      return;
    }
    std::fprintf(stderr, "ballquest: %s is not a level of the catalogue (data/levels/<theme>/NN.tmj)\n",
                 m_level.c_str());
  }

 private:
  engine::Engine& m_engine;
  engine::RenderSystem* m_render;
  std::string m_level;
  bool m_started = false;
  std::unique_ptr<app::LevelWatch> m_watch;
  // Declared after the watcher so that it is destroyed before it, as it holds a reference to it.
  std::unique_ptr<WatchOverlay> m_overlay;
};

std::shared_ptr<LevelPlay> StartLevelPlay(engine::Engine& engine, engine::RenderSystem* render) {
  const AuthorOptions& a = Author();
  if (a.level.empty()) return nullptr;
  // The catalogue lookup compares paths exactly, so the path given by the user is first made
  // data-relative.
  return std::make_shared<LevelPlay>(engine, render, DataRelativeLevel(a.level), a.watch);
}

}  // namespace app
