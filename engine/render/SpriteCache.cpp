/*
 * Loads art files, rasterises them at a stepped scale and serves them as texture regions. `Get`
 * looks up path and step in memory; on a miss it takes the size and hash from `Info`, pixels from
 * `Rasterise` (disk cache first, then the art file) and a place in an atlas page or a separate
 * texture from `Upload`. Each lookup stamps the entry and its page with the time given to
 * `BeginFrame`, and the sweep there frees what has gone stale. Frames are returned by reference
 * into the map, so they hold only until their entry is swept or `Clear` runs.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/platform/Crc32.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/TextureChanges.h"

namespace engine {

// Sole owner of its surface; copying is deleted because two owners would free it twice.
struct SpriteCache::Raster {
  explicit Raster(SDL_Surface* s) : surface(s) {}
  ~Raster() { SDL_FreeSurface(surface); }
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;
  SDL_Surface* surface;
};

namespace {
constexpr std::uint32_t kDiskMagic = 0x31525142;  // "BQR1"
constexpr int kPad = 4;  // gutter between atlas entries: 1 px extruded each side, the rest clear

// A length attribute of the root ("64", "64px"); false when missing or not above 0.
bool ReadLength(const pugi::xml_node& svg, const char* name, float& out) {
  const char* text = svg.attribute(name).value();
  char* end = nullptr;
  const float v = std::strtof(text, &end);
  // `end == text` means no number was read, as with a missing attribute; the negated comparison
  // rejects NaN too.
  if (end == text || !(v > 0)) return false;
  out = v;
  return true;
}
}  // namespace

bool ParseSvgSize(std::string_view svg, Vec2& size) {
  // Only the root element counts, so art with a fault further down (which the rasteriser
  // may still draw) keeps its size: pugixml keeps what it read before an error.
  pugi::xml_document doc;
  doc.load_buffer(svg.data(), svg.size());
  const pugi::xml_node root = doc.child("svg");
  if (!root) return false;
  float w = 0, h = 0;
  // Width and height count only as a pair; otherwise the last two viewBox numbers are used, so
  // "0,0,24,12" gives 24 x 12. `size` is left alone on failure.
  if (ReadLength(root, "width", w) && ReadLength(root, "height", h)) {
    size = {w, h};
    return true;
  }
  std::string box = root.attribute("viewBox").value();
  std::replace(box.begin(), box.end(), ',', ' ');
  std::istringstream in(box);
  float x = 0, y = 0;
  if (in >> x >> y >> w >> h && w > 0 && h > 0) {
    size = {w, h};
    return true;
  }
  return false;
}

SpriteCache::SpriteCache(NativeRenderer* renderer, std::filesystem::path diskDir)
    : m_renderer(renderer), m_diskDir(std::move(diskDir)) {
  if (!m_diskDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(m_diskDir, ec);
  }
}

SpriteCache::~SpriteCache() { Clear(); }

// Must run while the SDL renderer still exists, since destroying a renderer destroys its textures
// too. Atlas textures are freed once through their pages, and shared entries are skipped because
// they only borrow the checker's texture. `m_logged` is kept, so art that already failed is not
// logged again.
void SpriteCache::Clear() {
  for (Page& p : m_pages)
    if (p.texture) SDL_DestroyTexture(ToSdl(p.texture));
  for (auto& [key, e] : m_frames)
    if (e.page == kOwnTexture && !e.shared && e.frame.texture) SDL_DestroyTexture(ToSdl(e.frame.texture));
  m_pages.clear();
  m_frames.clear();
  m_infos.clear();
  m_placeholder.reset();
  m_white.reset();
  CountTextures();
  NoteTextureChange();
}

void SpriteCache::BeginFrame(double now) {
  m_now = now;
  // A look every quarter second is enough for a limit of seconds, and keeps the walk over
  // every raster out of most frames.
  static constexpr double kSweepEvery = 0.25;
  // A clock that jumped back sweeps at once instead of waiting to catch up with the old sweep
  // time.
  if (now < m_lastSweep || now - m_lastSweep >= kSweepEvery) {
    m_lastSweep = now;
    ReleaseStale();
  }
}

// Works in three passes: mark the stale pages, erase the entries that lie on them, then destroy
// their textures. An atlas page goes as a whole or not at all, so one recently used sprite keeps
// its neighbours in memory. Entries showing the checker are shared and stay until `Clear`.
void SpriteCache::ReleaseStale() {
  const double before = m_now - kReleaseAfter;
  bool freed = false;
  std::vector<bool> pageGoes(m_pages.size(), false);
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    const Page& p = m_pages[i];
    pageGoes[i] = p.texture && !p.pinned && p.lastDrawn < before;
  }
  for (auto it = m_frames.begin(); it != m_frames.end();) {
    Entry& e = it->second;
    bool goes = false;
    if (e.page == kOwnTexture) {
      goes = !e.shared && e.lastDrawn < before;
      if (goes && e.frame.texture) SDL_DestroyTexture(ToSdl(e.frame.texture));
    } else {
      goes = e.page >= 0 && static_cast<std::size_t>(e.page) < pageGoes.size() &&
             pageGoes[static_cast<std::size_t>(e.page)];
    }
    if (goes) {
      freed = true;
      ++m_stats.released;
      it = m_frames.erase(it);
    } else {
      ++it;
    }
  }
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    if (!pageGoes[i]) continue;
    SDL_DestroyTexture(ToSdl(m_pages[i].texture));
    // The slot is emptied rather than erased, because entries hold indices into `m_pages` that
    // must not shift. The fresh `Page` also resets the shelves, and `NewPage` can reuse the slot.
    m_pages[i] = Page{};
    freed = true;
  }
  if (freed) {
    CountTextures();
    NoteTextureChange();
  }
}

void SpriteCache::CountTextures() {
  std::size_t bytes = 0;
  int pages = 0, own = 0;
  for (const Page& p : m_pages)
    if (p.texture) {
      ++pages;
      bytes += static_cast<std::size_t>(kPageSize) * kPageSize * 4;
    }
  for (const auto& [key, e] : m_frames)
    if (e.page == kOwnTexture && !e.shared && e.frame.texture) {
      ++own;
      bytes +=
          static_cast<std::size_t>(e.frame.pixelWidth) * static_cast<std::size_t>(e.frame.pixelHeight) * 4;
    }
  m_stats.atlasPages = pages;
  m_stats.ownTextures = own;
  m_stats.bytes = bytes;
}

float SpriteCache::StepScale(float scale) {
  // Eighths of an octave: a raster is at most 9 % wider than drawn (big backgrounds took up to
  // 2.25 times their drawn pixels with coarser steps), and a resize rasterises again only
  // when it passes the next step.
  static constexpr float kStepsPerOctave = 8.0f;
  static constexpr float kMin = 0.125f, kMax = 4.0f;
  // Written as a negation so that NaN, like zero and negative scales, gives the smallest step and
  // never reaches `log2`.
  if (!(scale > kMin)) return kMin;
  if (scale >= kMax) return kMax;
  // Rounds up to the next step: 1.5 is 4.68 steps above 1, so k = 5 and the result is about 1.542.
  // The small subtraction keeps a scale that sits on a step, give or take float error, from being
  // pushed to the one above.
  const float k = std::ceil(std::log2(scale) * kStepsPerOctave - 2e-3f);
  return std::min(kMax, std::exp2(k / kStepsPerOctave));
}

void SpriteCache::LogOnce(const std::string& path, const std::string& message) {
  if (m_logged.insert(path).second) Log::Warning(message);
}

// Failures are cached like successes, so a missing file is not looked for again until `Clear`. The
// returned reference survives later insertions, as `unordered_map` does not move its elements.
const ArtInfo& SpriteCache::Info(std::string_view path) {
  auto it = m_infos.find(std::string(path));
  if (it != m_infos.end()) return it->second;
  ArtInfo info;
  DataFileError fileError;
  const auto bytes = ReadDataFile(path, &fileError);
  if (!bytes) {
    info.error = fileError.Detail();
  } else {
    info.bytes = bytes->size();
    info.hash = Crc32(*bytes);
    if (std::filesystem::path(path).extension() == ".svg") {
      info.ok = ParseSvgSize(*bytes, info.artSize);
      if (!info.ok) info.error = "no width/height or viewBox in the SVG";
    } else {
      // The stream reads `bytes` in place, so the buffer must outlive the decode; the 1 passed to
      // `IMG_Load_RW` makes it close the stream.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
      if (s) {
        info.artSize = {static_cast<float>(s->w), static_cast<float>(s->h)};
        info.ok = true;
        SDL_FreeSurface(s);
      } else {
        info.error = IMG_GetError();
      }
    }
  }
  return m_infos.emplace(std::string(path), std::move(info)).first->second;
}

namespace {

// A wrong header or a short file yields null, which the caller treats as a cache miss.
SDL_Surface* ReadDisk(const std::filesystem::path& file, int w, int h) {
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) return nullptr;
  std::uint32_t head[3] = {};
  SDL_Surface* s = nullptr;
  if (std::fread(head, sizeof head, 1, f) == 1 && head[0] == kDiskMagic && static_cast<int>(head[1]) == w &&
      static_cast<int>(head[2]) == h) {
    s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
      bool ok = true;
      for (int y = 0; y < h && ok; ++y)
        ok = std::fread(static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(w) * 4, 1,
                        f) == 1;
      if (!ok) {
        SDL_FreeSurface(s);
        s = nullptr;
      }
    }
  }
  std::fclose(f);
  return s;
}

// Writes to a temporary name and renames it only when complete, so an interrupted write does not
// leave a partial file under the final name. Failure is silent: the cache is optional.
void WriteDisk(const std::filesystem::path& file, SDL_Surface* s) {
  const std::filesystem::path tmp = file.string() + ".tmp";
  std::FILE* f = std::fopen(tmp.string().c_str(), "wb");
  if (!f) return;
  const std::uint32_t head[3] = {kDiskMagic, static_cast<std::uint32_t>(s->w),
                                 static_cast<std::uint32_t>(s->h)};
  bool ok = std::fwrite(head, sizeof head, 1, f) == 1;
  for (int y = 0; y < s->h && ok; ++y)
    ok = std::fwrite(static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4, 1,
                     f) == 1;
  // Closing flushes buffered data, so its result counts as part of the write.
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, file, ec);
  if (!ok || ec) std::filesystem::remove(tmp, ec);
}

}  // namespace

// The cache file name combines content hash, byte count and pixel size, so edited art gets a new
// name and equal files share one. On a miss the art is decoded and converted to RGBA32, the
// four-byte layout that `WriteDisk` and the gutter copy in `Upload` rely on. Returns null with
// `error` set when loading or converting fails.
std::unique_ptr<SpriteCache::Raster> SpriteCache::Rasterise(std::string_view path, const ArtInfo& info, int w,
                                                            int h, std::string& error) {
  const auto full = ResolveDataPath(path);
  char name[96];
  std::snprintf(name, sizeof name, "%08x_%zu_%dx%d.rgba", info.hash, info.bytes, w, h);
  const std::filesystem::path cached = m_diskDir.empty() ? std::filesystem::path() : m_diskDir / name;
  if (!cached.empty()) {
    if (SDL_Surface* s = ReadDisk(cached, w, h)) {
      ++m_stats.diskHits;
      return std::make_unique<Raster>(s);
    }
  }
  SDL_RWops* rw = SDL_RWFromFile(full->string().c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* raw = full->extension() == ".svg" ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
  // Neither loader call closes the stream, so this one close serves both.
  SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    error = SDL_GetError();
    return nullptr;
  }
  ++m_stats.rasterised;
  if (!cached.empty()) WriteDisk(cached, s);
  return std::make_unique<Raster>(s);
}

// Returns an index, or -1 when SDL cannot make the texture. The `push_back` may move `m_pages`, so
// a `Page` pointer taken before this call must not be used after it.
int SpriteCache::NewPage() {
  SDL_Texture* t = SDL_CreateTexture(ToSdl(m_renderer), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     kPageSize, kPageSize);
  if (!t) return -1;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Not cleared: every entry is written with its whole gutter, and nothing samples the rest.
  // (A page-sized buffer of zeros was 4 MiB at the moment the art came in.)
  Page p;
  p.texture = ToNative(t);
  p.lastDrawn = m_now;
  for (std::size_t i = 0; i < m_pages.size(); ++i)
    if (!m_pages[i].texture) {
      m_pages[i] = p;
      return static_cast<int>(i);
    }
  m_pages.push_back(p);
  return static_cast<int>(m_pages.size() - 1);
}

// Packs the raster into the first page with room on its current or next shelf, opening a page if
// none has. On failure the frame comes back with a null texture, which `Get` checks for.
SpriteFrame SpriteCache::Upload(const Raster& rgba, Vec2 artSize, int* pageOut) {
  NoteTextureChange();
  SDL_Surface* s = rgba.surface;
  SDL_Renderer* renderer = ToSdl(m_renderer);
  SpriteFrame fr;
  fr.artSize = artSize;
  fr.pixelWidth = s->w;
  fr.pixelHeight = s->h;
  if (pageOut) *pageOut = kOwnTexture;
  const int need_w = s->w + kPad, need_h = s->h + kPad;
  // The gutter counts towards the limit: a raster 1020 pixels wide still fits a page, one of 1021
  // gets its own texture.
  if (need_w > kPageSize || need_h > kPageSize) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (!t) return fr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    fr.texture = ToNative(t);
    return fr;
  }
  int index = -1;
  for (std::size_t i = 0; i < m_pages.size() && index < 0; ++i) {
    Page& p = m_pages[i];
    if (!p.texture) continue;
    // A 100-pixel raster needs 104; at shelfX 1000 that passes 1024, so a new shelf starts below
    // the tallest entry of this one.
    if (p.shelfX + need_w > kPageSize) {  // next shelf
      p.shelfY += p.shelfH;
      p.shelfX = 0;
      p.shelfH = 0;
    }
    if (p.shelfY + need_h <= kPageSize && p.shelfX + need_w <= kPageSize) index = static_cast<int>(i);
  }
  if (index < 0) index = NewPage();
  if (index < 0) return fr;
  CountTextures();
  Page* page = &m_pages[static_cast<std::size_t>(index)];
  SDL_Rect dst{page->shelfX + kPad / 2, page->shelfY + kPad / 2, s->w, s->h};
  // The entry with its whole gutter: the border pixels copied one step out, so filtering at
  // the art's edge (tiled fills, strips) samples the art itself, and clear beyond.
  if (SDL_Surface* ex = SDL_CreateRGBSurfaceWithFormat(0, need_w, need_h, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_FillRect(ex, nullptr, 0);
    const auto* src = static_cast<const std::uint8_t*>(s->pixels);
    auto* out = static_cast<std::uint8_t*>(ex->pixels);
    // With kPad = 4 this is 1: row and column 0 stay clear, 1 repeats the art's first pixels, and
    // the art itself starts at 2, matching `dst`. The clamps below repeat the last pixels on the
    // far side in the same way.
    constexpr int kIn = kPad / 2 - 1;  // first extruded row and column
    for (int y = kIn; y < kIn + s->h + 2; ++y) {
      const int sy = std::clamp(y - kIn - 1, 0, s->h - 1);
      const auto* row = reinterpret_cast<const std::uint32_t*>(src + sy * s->pitch);
      auto* o = reinterpret_cast<std::uint32_t*>(out + y * ex->pitch);
      for (int x = kIn; x < kIn + s->w + 2; ++x) o[x] = row[std::clamp(x - kIn - 1, 0, s->w - 1)];
    }
    SDL_Rect whole{page->shelfX, page->shelfY, need_w, need_h};
    SDL_UpdateTexture(ToSdl(page->texture), &whole, ex->pixels, ex->pitch);
    SDL_FreeSurface(ex);
  } else {
    SDL_UpdateTexture(ToSdl(page->texture), &dst, s->pixels, s->pitch);
  }
  page->shelfX += need_w;
  page->shelfH = std::max(page->shelfH, need_h);
  page->lastDrawn = m_now;
  const float inv = 1.0f / static_cast<float>(kPageSize);
  fr.texture = page->texture;
  fr.u0 = static_cast<float>(dst.x) * inv;
  fr.v0 = static_cast<float>(dst.y) * inv;
  fr.u1 = static_cast<float>(dst.x + dst.w) * inv;
  fr.v1 = static_cast<float>(dst.y + dst.h) * inv;
  if (pageOut) *pageOut = index;
  return fr;
}

const SpriteFrame& SpriteCache::Placeholder() {
  if (!m_placeholder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    const std::uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const std::uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px[y * (s->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? magenta : black;
    int page = kOwnTexture;
    m_placeholder = std::make_unique<SpriteFrame>(Upload(Raster(s), {64, 64}, &page));
    m_placeholder->placeholder = true;
    // A pinned page is skipped by the sweep, since entries for broken art copy this frame's
    // texture pointer.
    if (page >= 0) m_pages[static_cast<std::size_t>(page)].pinned = true;
  }
  return *m_placeholder;
}

const SpriteFrame& SpriteCache::White() {
  if (!m_white) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    int page = kOwnTexture;
    m_white = std::make_unique<SpriteFrame>(Upload(Raster(s), {4, 4}, &page));
    if (page >= 0) m_pages[static_cast<std::size_t>(page)].pinned = true;
    // Sample the middle only, so filtering never reaches the gutter.
    const float du = (m_white->u1 - m_white->u0) * 0.5f, dv = (m_white->v1 - m_white->v0) * 0.5f;
    // Trims a quarter off each side, leaving the middle 2 of 4 pixels.
    m_white->u0 += du * 0.5f;
    m_white->u1 -= du * 0.5f;
    m_white->v0 += dv * 0.5f;
    m_white->v1 -= dv * 0.5f;
  }
  return *m_white;
}

const SpriteFrame& SpriteCache::Get(std::string_view path, float scale) {
  const float step = StepScale(scale);
  m_key.assign(path);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "@%g", step);
  m_key += suffix;
  auto it = m_frames.find(m_key);
  if (it != m_frames.end()) {
    ++m_stats.memoryHits;
    Entry& e = it->second;
    e.lastDrawn = m_now;
    // The page's stamp is what keeps atlas art alive; the entry's own stamp matters only for
    // separate textures.
    if (e.page >= 0) m_pages[static_cast<std::size_t>(e.page)].lastDrawn = m_now;
    return e.frame;
  }
  const std::string key = m_key;
  const ArtInfo& info = Info(path);
  Entry entry;
  entry.lastDrawn = m_now;
  std::string error = info.error;
  if (info.ok) {
    // At least one pixel each way, so very thin art at a small scale still has a valid raster.
    const int w = std::max(1, static_cast<int>(std::lround(info.artSize.x * step)));
    const int h = std::max(1, static_cast<int>(std::lround(info.artSize.y * step)));
    if (const std::unique_ptr<Raster> raster = Rasterise(path, info, w, h, error)) {
      entry.frame = Upload(*raster, info.artSize, &entry.page);
      if (!entry.frame.texture) error = std::string("texture: ") + SDL_GetError();
    }
  }
  if (!entry.frame.texture) {
    LogOnce(std::string(path), "Sprite: cannot show art \"" + std::string(path) + "\": " + error);
    ++m_stats.placeholders;
    // The entry stores a copy of the checker frame, with the real art size when known, so it fills
    // the space the art would have. Marking it shared keeps the sweep and `Clear` from destroying
    // the checker's texture through it, and makes later calls for this key return it without
    // retrying.
    entry.frame = Placeholder();
    if (info.ok) entry.frame.artSize = info.artSize;
    entry.frame.placeholder = true;
    entry.page = kOwnTexture;
    entry.shared = true;
  }
  Entry& stored = m_frames.emplace(key, entry).first->second;
  // Separate textures are counted by walking `m_frames`, so this has to wait until the entry is
  // stored.
  if (stored.page == kOwnTexture && !stored.shared) CountTextures();
  return stored.frame;
}

}  // namespace engine
