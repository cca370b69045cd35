/*
 * Runs levels headless for two command-line jobs: checking them and drawing one to a PNG. Both
 * plan with one engine and build the level in another, where the physics world exists before
 * InstantiateLevel runs. LintLevels gathers errors from the catalogue, the layer settings,
 * instantiation and the log into one list that decides its exit code. RenderLevelToPng sizes the
 * picture from the plan, then moves one camera across the level tile by tile, with LevelOverlay
 * adding outlines and labels.
 */
#include "engine/level/LevelTools.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/LayerSettings.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/level/LevelObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugFont.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

/// Collects the log's warnings and errors while alive.
class LogErrors {
 public:
  // The sink captures this object, so it must stay at one address. The replaced sink gets no lines
  // until the destructor puts it back, so nested instances must end in reverse order of creation.
  LogErrors() {
    m_previous = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) m_lines.emplace_back(line);
    });
  }
  ~LogErrors() { Log::SetSink(m_previous); }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  std::vector<std::string> m_lines;
  Log::Sink m_previous;
};

// Switches the data folder and restores the old one when the scope ends. An empty directory keeps
// the current folder.
class RootGuard {
 public:
  explicit RootGuard(const std::string& dir) : m_old(DataRoot()) {
    if (!dir.empty()) SetDataRoot(dir);
  }
  ~RootGuard() { SetDataRoot(m_old); }

 private:
  std::filesystem::path m_old;
};

}  // namespace

int LintLevels(const std::string& dataDir, const TypeRegistry& types, const LevelOptions& options) {
  RootGuard root(dataDir);
  // Plans come from one engine (its template cache serves every level); each level is then
  // made in a fresh one.
  Engine planner;
  planner.types() = types;
  // The settings may have been cached from another data folder, so they are dropped once the
  // folder is switched.
  LayerSettings::ClearCache();
  const LevelCatalogue cat = LevelCatalogue::Scan(planner, options);
  std::vector<LevelError> errors = cat.AllErrors();
  for (const std::string& e : LayerSettings::Current().errors)
    errors.push_back({LayerSettings::kFile, 0, "", "", e});
  int checked = 0;
  for (const LevelEntry& e : cat.entries()) {
    ++checked;
    if (!e.ok()) continue;
    // Instantiate too: what only shows on a live level (shapes, references' types) counts.
    Engine scratch;
    scratch.types() = types;
    PhysicsWorld world(scratch);
    LogErrors log;
    LevelLoadResult r = InstantiateLevel(scratch, PlanLevel(planner, e.file, options));
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    // Lines logged at a level other than Info count as errors, so a mere warning makes lint return
    // 1. A fresh LogErrors per level keeps the lines with the right file.
    for (const std::string& line : log.lines()) errors.push_back({e.file, 0, "", "", line});
  }
  for (const LevelError& e : errors) std::cout << e.ToString() << "\n";
  std::cout << "lint: " << checked << " level(s), " << errors.size() << " error(s)\n";
  return errors.empty() ? 0 : 1;
}

namespace {

constexpr float kRenderPixelsPerUnit = 32.0f;
constexpr int kMaxImageWidth = 16384;
constexpr float kMarginUnits = 1.0f;

// Draws a segment as a quad, with n reaching half the width to either side. From (0, 0) to (10, 0)
// at width 2, n is (0, 1). Segments shorter than 0.001 are dropped, which also keeps the division
// by len away from zero.
void Line(DrawList& list, SortKey key, Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  const float len = d.Length();
  if (len < 1e-3f) return;
  const Vec2 n = Vec2{-d.y, d.x} * (0.5f * width / len);
  list.Begin(key, nullptr);
  list.Quad(MakeVertex(a + n, color), MakeVertex(b + n, color), MakeVertex(b - n, color),
            MakeVertex(a - n, color));
}

/// Collider outlines and object labels over the world, in screen pixels.
class LevelOverlay final : public ScreenLayer, public PhysicsDebugDraw {
 public:
  // Keeps references and raw pointers, so the world, font and level objects must outlive the
  // overlay's last draw.
  LevelOverlay(Engine& engine, PhysicsWorld& world, DebugFont& font, std::vector<LevelObject*> objects)
      : m_engine(engine), m_world(world), m_font(font), m_objects(std::move(objects)) {}

  void DrawScreen(DrawList& list, SpriteCache*, int, int) override {
    Camera* cam = Camera::main(m_engine);
    if (!cam) return;
    m_list = &list;
    m_cam = cam;
    // Calls back into the Draw methods below, which need m_list and m_cam, so both are set first.
    m_world.DrawDebug(*this, kDrawShapes | kDrawJoints);
    const float s = 2.0f;
    std::vector<Rect> placed;
    for (LevelObject* lo : m_objects) {
      const Vec2 p = cam->WorldToScreen(lo->transform().position());
      const std::string text = std::to_string(lo->tiledId) + " " + lo->gameObject().name();
      const float w = m_font.Measure(text, 7 * s) + 2 * s;
      const Color back{0.1f, 0.08f, 0.2f, 0.75f};
      // Below-right of the mark, else the first free row further down or up.
      Vec2 at{p.x + 4, p.y + 4};
      // Rows are 16 pixels apart and alternate around the first place: offsets 0, -16, 16, -32, 32
      // and so on to -96. If all twelve clash, the label stays at the first place and overlaps.
      for (int tryRow = 0; tryRow < 12; ++tryRow) {
        const float dy = (tryRow % 2 == 0 ? 1.0f : -1.0f) * static_cast<float>((tryRow + 1) / 2) * 8 * s;
        const Rect r{p.x + 4, p.y + 4 + dy, w, 7 * s};
        const bool clash = std::any_of(placed.begin(), placed.end(), [&](const Rect& q) {
          return r.x < q.x + q.w && q.x < r.x + r.w && r.y < q.y + q.h && q.y < r.y + r.h;
        });
        if (!clash) {
          at = {r.x, r.y};
          break;
        }
      }
      placed.push_back({at.x, at.y, w, 7 * s});
      list.Begin({0, 1}, nullptr);
      list.Quad(MakeVertex(at, back), MakeVertex({at.x + w, at.y}, back),
                MakeVertex({at.x + w, at.y + 7 * s}, back), MakeVertex({at.x, at.y + 7 * s}, back));
      m_font.Draw(list, {0, 2}, text, {at.x + s, at.y}, 7 * s, Color{1, 1, 1, 1});
      const Color mark{1, 0.2f, 0.6f, 1};
      Line(list, {0, 2}, {p.x - 5, p.y}, {p.x + 5, p.y}, 2, mark);
      Line(list, {0, 2}, {p.x, p.y - 5}, {p.x, p.y + 5}, 2, mark);
    }
  }

  void DrawPolygon(const Vec2* v, int count, Color color) override {
    for (int i = 0; i < count; ++i) DrawSegment(v[i], v[(i + 1) % count], color);
  }
  // Approximates the circle by 24 chords of 15 degrees, still in world units; DrawSegment converts
  // them to the screen.
  void DrawCircle(Vec2 c, float r, Color color) override {
    constexpr int kSegments = 24;
    for (int i = 0; i < kSegments; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / kSegments,
                  a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
      DrawSegment(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, color);
    }
  }
  // Alpha is forced to 1, so translucent debug colours show as solid lines.
  void DrawSegment(Vec2 a, Vec2 b, Color color) override {
    color.a = 1;
    Line(*m_list, {0, 0}, m_cam->WorldToScreen(a), m_cam->WorldToScreen(b), 2, color);
  }
  void DrawPoint(Vec2, Color) override {}

 private:
  Engine& m_engine;
  PhysicsWorld& m_world;
  DebugFont& m_font;
  std::vector<LevelObject*> m_objects;
  DrawList* m_list = nullptr;
  Camera* m_cam = nullptr;
};

// Turns a path to a real file into one relative to the data folder: with the root /game/data,
// /game/data/levels/a.tmj becomes levels/a.tmj. A path that names no file from the working
// directory is returned unchanged, as it may be data-relative already. Both sides are made
// canonical first so that links and ".." do not spoil the comparison.
std::string DataRelative(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return path;
  const auto full = std::filesystem::weakly_canonical(path, ec);
  const auto root = std::filesystem::weakly_canonical(DataRoot(), ec);
  const auto rel = full.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return path;  // outside: let the loader refuse it
  return rel.generic_string();
}

}  // namespace

int RenderLevelToPng(const std::string& levelPath, const std::string& outPng, const TypeRegistry& types,
                     const LevelOptions& options) {
  const std::string path = DataRelative(levelPath);
  Engine planner;
  planner.types() = types;
  const LevelPlan plan = PlanLevel(planner, path, options);
  if (!plan.ok()) {
    std::cout << LevelErrorText(plan.errors);
    return 1;
  }
  // Everything the level shows: the map's area and every object beyond it, plus a margin.
  Rect b = plan.frame.Bounds();
  for (const LevelPlan::Entry& e : plan.entries) {
    const float x0 = std::min(b.x, e.worldBounds.x), y0 = std::min(b.y, e.worldBounds.y);
    const float x1 = std::max(b.x + b.w, e.worldBounds.x + e.worldBounds.w);
    const float y1 = std::max(b.y + b.h, e.worldBounds.y + e.worldBounds.h);
    b = {x0, y0, x1 - x0, y1 - y0};
  }
  b = {b.x - kMarginUnits, b.y - kMarginUnits, b.w + 2 * kMarginUnits, b.h + 2 * kMarginUnits};
  // Up to 512 units wide, margin included, the scale stays at 32; a box 1024 wide gets 16384 /
  // 1024 = 16 pixels per unit.
  const float ppu = std::min(kRenderPixelsPerUnit, static_cast<float>(kMaxImageWidth) / b.w);
  const int height = std::max(1, static_cast<int>(std::lround(b.h * ppu)));
  // The camera shows a limited range of aspects, so a long level is drawn in tiles of the full
  // image height, each within that range.
  const float aspect = std::clamp(b.w / b.h, Camera::kMinAspect, Camera::kMaxAspect);
  int tileW = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * aspect)));
  // Rounding must not push a tile past the camera's aspect limits: the camera would letterbox
  // it and leave a black column at every tile seam.
  const auto tileAspect = [&] { return static_cast<float>(tileW) / static_cast<float>(height); };
  while (tileW > 1 && tileAspect() > Camera::kMaxAspect) --tileW;
  while (tileAspect() < Camera::kMinAspect) ++tileW;
  // A level narrower than one tile still gets an image a full tile wide, with the extra space on
  // its right.
  const int width = std::max(tileW, static_cast<int>(std::lround(b.w * ppu)));

  std::string error;
  auto gfx = Graphics::Create({.width = tileW, .height = height, .headless = true, .vsync = false}, &error);
  if (!gfx) {
    std::cout << "render-level: no drawing device: " << error << "\n";
    return 1;
  }
  Engine engine;
  engine.types() = types;
  PhysicsWorld world(engine);
  RenderSystem render(engine, *gfx);
  render.SetPresent(false);
  GameObject& camObj = engine.CreateObject("Level camera");
  auto& cam = camObj.AddComponent<Camera>();
  // Half the view height in world units: 640 pixels at 32 per unit give 10. One tile pixel then
  // covers 1 / ppu units, which the camera positions below rely on.
  cam.orthographicSize = static_cast<float>(height) / (2.0f * ppu);
  cam.backgroundColor = Color{0.56f, 0.83f, 0.96f, 1};

  LogErrors log;
  LevelLoadResult r = InstantiateLevel(engine, plan);
  if (!r.ok()) {
    std::cout << r.ErrorText();
    return 1;
  }
  std::vector<LevelObject*> objects;
  for (const auto& [id, go] : r.objects)
    if (auto* lo = go->GetComponent<LevelObject>()) objects.push_back(lo);
  LevelOverlay overlay(engine, world, render.debugFont(), objects);
  render.AddScreenLayer(&overlay);
  engine.time().timeScale = 0;  // a still picture: nothing falls or moves
  HeadlessLoop(engine).RunFrames(1);

  std::vector<std::uint32_t> image(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<std::uint32_t> tile;
  for (int x0 = 0;; x0 += tileW) {
    // The last tile is pulled back to end at the right edge and overlaps the one before. With
    // width 2500 and tiles of 1000, left runs 0, 1000, 1500. Width is at least tileW, so left is
    // not negative.
    const int left = std::min(x0, width - tileW);
    camObj.transform().SetPosition({b.x + (static_cast<float>(left) + 0.5f * static_cast<float>(tileW)) / ppu,
                                    b.y + 0.5f * static_cast<float>(height) / ppu, -10});
    render.DrawFrame();
    int tw = 0, th = 0;
    // The row copy below assumes exactly this tile size, so another size stops here instead of
    // being copied askew.
    if (!gfx->ReadPixels(tile, tw, th) || tw != tileW || th != height) {
      std::cout << "render-level: reading pixels failed: " << SDL_GetError() << "\n";
      return 1;
    }
    for (int y = 0; y < height; ++y)
      std::copy_n(tile.begin() + static_cast<std::ptrdiff_t>(y) * tileW, tileW,
                  image.begin() + static_cast<std::ptrdiff_t>(y) * width + left);
    if (left + tileW >= width) break;
  }
  render.RemoveScreenLayer(&overlay);
  for (const std::string& line : log.lines()) std::cout << "render-level: " << line << "\n";

  // The surface uses the pixels of image in place, at width * 4 bytes per row, so image must live
  // until SDL_FreeSurface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA8888);
  std::error_code ec;
  const std::filesystem::path out(outPng);
  // A failure to create the folder is not reported here; it surfaces when saving the PNG fails.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  const bool ok = s && IMG_SavePNG(s, outPng.c_str()) == 0;
  if (!ok) std::cout << "render-level: writing " << outPng << " failed: " << SDL_GetError() << "\n";
  if (s) SDL_FreeSurface(s);
  if (ok)
    std::cout << "render-level: " << path << " -> " << outPng << " (" << width << " x " << height << ")\n";
  return ok ? 0 : 1;
}

}  // namespace engine
