#pragma once
/// Art as textures. SVG files from the data folder are rasterised by SDL2_image at the size
/// the screen needs (in steps of 9 %, so a small zoom does not rasterise again), packed into shared
/// atlas pages (sprites of one page batch into one draw call) and kept in memory. Every
/// raster is also written to a disk cache named by the file's content hash and the pixel
/// size, so a warm start rasterises nothing. Art not drawn for a while (a page that closed, the
/// raster of a size the screen no longer has) gives its texture back and comes again from the
/// disk cache when next drawn. Unreadable art gets a magenta checker placeholder and one log line.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/NativeHandles.h"

namespace engine {

/// A drawable image: a texture and the part of it that holds the art.
struct SpriteFrame {
  NativeTexture* texture = nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< texture coordinates, v down
  Vec2 artSize{64, 64};                  ///< nominal size in art pixels (the SVG's width, height)
  int pixelWidth = 0, pixelHeight = 0;   ///< raster size
  bool placeholder = false;              ///< the art was missing or broken
};

/// What is known about an art file without rasterising it.
struct ArtInfo {
  bool ok = false;
  Vec2 artSize{64, 64};    ///< art pixels
  std::uint32_t hash = 0;  ///< CRC-32 of the file's bytes
  std::size_t bytes = 0;
  std::string error;  ///< why `ok` is false
};

/// Counters since the cache was made.
struct SpriteCacheStats {
  int rasterised = 0;  ///< SVG rasterisations (the slow path)
  int diskHits = 0;    ///< rasters read back from the disk cache
  int memoryHits = 0;
  int placeholders = 0;   ///< art that could not be shown
  int atlasPages = 0;     ///< atlas pages holding a texture now
  int ownTextures = 0;    ///< art larger than a page, with a texture of its own, now
  int released = 0;       ///< textures given back because their art was not drawn
  std::size_t bytes = 0;  ///< pixels held in textures now (4 bytes each)
};

class SpriteCache {
 public:
  /// Atlas page edge, pixels. Art larger than a page gets a texture of its own.
  static constexpr int kPageSize = 1024;
  /// Seconds a texture stays after its art was last drawn: a texture of its own, or an atlas
  /// page none of whose art was drawn. Long enough that a page closed and opened again, or a
  /// sprite culled for a moment, keeps its raster.
  static constexpr double kReleaseAfter = 2.0;

  /// `diskDir` empty: no disk cache.
  SpriteCache(NativeRenderer* renderer, std::filesystem::path diskDir = {});
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  /// The art at `path` (relative to the data folder) rasterised for `scale` screen pixels
  /// per art pixel. Never null; a placeholder for missing or broken art.
  const SpriteFrame& Get(std::string_view path, float scale);
  /// Size and hash of an art file (read once, cached).
  const ArtInfo& Info(std::string_view path);
  /// The raster scale actually used for a wanted `scale`: the next step up of eight an octave
  /// (2^(k/8)), 1/8 .. 4.
  static float StepScale(float scale);

  /// Starts a frame at `now` (seconds, any steady clock the caller keeps): textures whose art
  /// was not drawn for `kReleaseAfter` are freed. Call before the frame asks for art, never
  /// while a draw list still holds textures of an earlier frame; without calls nothing is freed.
  void BeginFrame(double now);

  /// The checker shown for missing art (64 x 64 art pixels).
  const SpriteFrame& Placeholder();
  /// A texture region of plain white, for untextured shapes that want to batch with sprites.
  const SpriteFrame& White();

  const SpriteCacheStats& stats() const { return m_stats; }
  /// Forgets every texture (the renderer is about to go) and the file infos.
  void Clear();
  const std::filesystem::path& diskDir() const { return m_diskDir; }
  /// The renderer the textures are made on (renderers that rasterise their own use it too).
  NativeRenderer* renderer() const { return m_renderer; }

 private:
  struct Page {
    NativeTexture* texture = nullptr;  // null: freed, the slot is reused
    int shelfX = 0, shelfY = 0, shelfH = 0;
    double lastDrawn = 0;  // seconds, of any art on it
    bool pinned = false;   // holds the white cell or the checker, which callers keep
  };
  static constexpr int kOwnTexture = -1;  // Entry::page of art with a texture of its own
  struct Entry {
    SpriteFrame frame;
    int page = kOwnTexture;  // index in m_pages, or kOwnTexture
    double lastDrawn = 0;    // seconds
    bool shared = false;     // the checker's texture: never freed with the entry
  };
  struct Raster;  // RGBA pixels in memory (an SDL surface), freed with it
  SpriteFrame Upload(const Raster& rgba, Vec2 artSize, int* pageOut = nullptr);
  int NewPage();
  void ReleaseStale();
  void CountTextures();
  std::unique_ptr<Raster> Rasterise(std::string_view path, const ArtInfo& info, int w, int h,
                                    std::string& error);
  void LogOnce(const std::string& path, const std::string& message);

  NativeRenderer* m_renderer;
  std::filesystem::path m_diskDir;
  std::vector<Page> m_pages;
  std::unordered_map<std::string, Entry> m_frames;
  double m_now = 0;        // seconds, from BeginFrame
  double m_lastSweep = 0;  // seconds
  std::unordered_map<std::string, ArtInfo> m_infos;
  std::unordered_set<std::string> m_logged;
  std::unique_ptr<SpriteFrame> m_placeholder;
  std::unique_ptr<SpriteFrame> m_white;
  SpriteCacheStats m_stats;
  std::string m_key;
};

/// Reads the nominal size of an SVG document from its width/height, or its viewBox.
bool ParseSvgSize(std::string_view svg, Vec2& size);

}  // namespace engine
