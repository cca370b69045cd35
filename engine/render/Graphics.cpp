/*
 * Owns the SDL renderer and what it draws to: a window, or a surface in memory when headless.
 * Create is the way to get one, and a null window is what marks the headless case for the later
 * calls. An SDL event watch raises a flag when the window's contents may need drawing again, and
 * TakeExposed collects it. The destructor undoes the set-up in an order that keeps every handle
 * valid while something still uses it.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>

#include <atomic>

#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderInternal.h"

namespace engine {

// Lives on the heap behind m_sdl, so the address given to the event watch holds even though Create
// hands the Graphics on. The flag is atomic because the watch may run on another thread than the
// reader.
struct Graphics::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // headless only
  std::atomic<bool> exposed{false};
  bool watching = false;

  // Called by SDL as events are queued (on the thread that pumps them).
  static int Watch(void* self, SDL_Event* e) {
    auto* sdl = static_cast<Sdl*>(self);
    // A watch sees every event in the process, so those of other kinds or other windows are passed
    // over.
    if (e->type != SDL_WINDOWEVENT || !sdl->window || e->window.windowID != SDL_GetWindowID(sdl->window))
      return 0;
    switch (e->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        sdl->exposed = true;
        break;
      default:
        break;
    }
    // SDL ignores what an event watch returns; the event stays in the queue either way.
    return 0;
  }
};

Graphics::Graphics() : m_sdl(std::make_unique<Sdl>()) {}

NativeRenderer* Graphics::renderer() const { return ToNative(m_sdl->renderer); }
bool Graphics::headless() const { return m_sdl->window == nullptr; }

std::unique_ptr<Graphics> Graphics::Create(const GraphicsDef& def, std::string* error) {
  // Reads SDL's error text before the half-built object is destroyed on return. The destructor
  // tests each handle, so a failure at any stage frees just what had been made.
  auto fail = [&](std::string why) -> std::unique_ptr<Graphics> {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  std::unique_ptr<Graphics> g(new Graphics());
  // Linear filtering: art is rasterised near the size it is shown, rotation needs smoothing.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (def.headless) {
    g->m_sdl->target = SDL_CreateRGBSurfaceWithFormat(0, def.width, def.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g->m_sdl->target) return fail("off-screen surface");
    g->m_sdl->renderer = SDL_CreateSoftwareRenderer(g->m_sdl->target);
    if (!g->m_sdl->renderer) return fail("software renderer");
  } else {
    // Only a subsystem started here is recorded as owned, so the destructor doesn't take back a
    // start made by other code.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
      g->m_ownsVideo = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    g->m_fullscreen = def.fullscreen;
    g->m_sdl->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        def.width, def.height, flags);
    if (!g->m_sdl->window) return fail("window");
    SDL_SetWindowMinimumSize(g->m_sdl->window, 320, 180);
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (def.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    g->m_sdl->renderer = SDL_CreateRenderer(g->m_sdl->window, -1, rflags);
    if (!g->m_sdl->renderer) {
      Log::Warning("Graphics: no accelerated renderer, falling back to software");
      // Tried without the vsync flag, so this fallback doesn't wait for the display even when
      // def.vsync is set.
      g->m_sdl->renderer = SDL_CreateRenderer(g->m_sdl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g->m_sdl->renderer) return fail("renderer");
    SDL_AddEventWatch(&Sdl::Watch, g->m_sdl.get());
    // Tells the destructor that there is a watch to remove; headless and failed set-ups never get
    // here.
    g->m_sdl->watching = true;
  }
  // The blend mode belongs to the renderer, so Resize has to set it again on the one it creates.
  SDL_SetRenderDrawBlendMode(g->m_sdl->renderer, SDL_BLENDMODE_BLEND);
  return g;
}

// The watch goes first, since it holds a pointer into m_sdl. The renderer goes before the surface
// or window it draws to, and the video subsystem last.
Graphics::~Graphics() {
  if (m_sdl->watching) SDL_DelEventWatch(&Sdl::Watch, m_sdl.get());
  if (m_sdl->renderer) SDL_DestroyRenderer(m_sdl->renderer);
  if (m_sdl->target) SDL_FreeSurface(m_sdl->target);
  if (m_sdl->window) SDL_DestroyWindow(m_sdl->window);
  if (m_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string Graphics::rendererName() const {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_sdl->renderer, &info) != 0 || !info.name) return "unknown";
  return info.name;
}

// Asks the renderer rather than the window, because on a high-DPI display the window's size in its
// own units can be smaller than its size in pixels.
int Graphics::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl->renderer, &w, &h);
  return w;
}

int Graphics::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_sdl->renderer, &w, &h);
  return h;
}

// With a window only the window is resized and the renderer stays. Headless, the new surface and
// renderer are both made before the old ones are destroyed, so a failure leaves the old pair in
// use.
void Graphics::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (m_sdl->window) {
    SDL_SetWindowSize(m_sdl->window, width, height);
    return;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  // The software renderer is bound to its surface, so a new size needs a new renderer.
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    SDL_FreeSurface(s);
    return;
  }
  Log::Warning("Graphics: headless resize re-creates the renderer; textures made before are lost");
  SDL_DestroyRenderer(m_sdl->renderer);
  SDL_FreeSurface(m_sdl->target);
  m_sdl->renderer = r;
  m_sdl->target = s;
  SDL_SetRenderDrawBlendMode(m_sdl->renderer, SDL_BLENDMODE_BLEND);
}

// Switches between a desktop-sized fullscreen window and a normal one; headless there is nothing
// to switch and m_fullscreen stays as it was.
void Graphics::ToggleFullscreen() {
  if (!m_sdl->window) return;
  m_fullscreen = !m_fullscreen;
  SDL_SetWindowFullscreen(m_sdl->window,
                          m_fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
}

void Graphics::Present() { SDL_RenderPresent(m_sdl->renderer); }

// Reads and clears in one step, so an event arriving at the same moment is either reported now or
// kept for the next call. Several events between two calls count as one.
bool Graphics::TakeExposed() { return m_sdl->exposed.exchange(false); }

bool Graphics::ReadPixels(std::vector<std::uint32_t>& rgba, int& width, int& height) const {
  width = pixelWidth();
  height = pixelHeight();
  if (width <= 0 || height <= 0) return false;
  // Widened before multiplying, so a large area can't overflow int. Opaque red reads back as
  // 0xFF0000FF, and the row pitch is four bytes per pixel.
  rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
  // RGBA8888 packs R in the high byte of a 32-bit word, whatever the byte order.
  return SDL_RenderReadPixels(m_sdl->renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, rgba.data(), width * 4) ==
         0;
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(px, w, h)) {
    if (error) *error = std::string("reading pixels: ") + SDL_GetError();
    return false;
  }
  std::error_code ec;
  // A bare file name has no parent and skips this. The error code keeps a failure from throwing; a
  // folder that couldn't be made then shows as a failed write below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string why;
  if (WriteScreenshotPng(file, px.data(), w, h, &why)) return true;
  if (error) *error = "writing PNG: " + why;
  return false;
}

}  // namespace engine
