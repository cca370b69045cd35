// SDL2_mixer back end. SDL2_mixer has no pitch control, so a pitched sound plays a copy of
// the clip resampled once per (clip, pitch step) and kept. Clips are decoded by
// ClipDecoder, not Mix_LoadWAV: SDL_mixer holds the mixer's lock while it decodes an Ogg
// file, which would stall every playing sound for as long. LoadClip may run on a loader
// thread while the main thread plays; the clip table is the only state they share.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipDecoder.h"

namespace engine {

namespace {

// Open comes first: it fixes the rate and channel count that LoadClip decodes to, and neither
// changes afterwards, so the loader thread reads them without the lock. Loaded chunks are kept
// until the destructor, so a pointer from ChunkOf stays good after the lock is released.
class SdlMixerBackend final : public AudioBackend {
 public:
  // Channels halt first because they read the sample memory freed below. For a pitched copy
  // Mix_FreeChunk frees only the chunk; its samples go with the map entry.
  ~SdlMixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [key, p] : m_pitched) Mix_FreeChunk(p.chunk);
    for (Mix_Chunk* c : m_clips) Mix_FreeChunk(c);
    Mix_CloseAudio();
    if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(int channels, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
      }
      m_ownsSubsystem = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      if (error) *error = Mix_GetError();
      if (m_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      // Cleared so that the destructor does not shut the subsystem down a second time.
      m_ownsSubsystem = false;
      return false;
    }
    m_channels = Mix_AllocateChannels(channels);
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // The device may settle on another rate or channel count than asked for, and clips must be
    // decoded to what it really uses.
    Mix_QuerySpec(&freq, &format, &chans);
    m_freq = freq;
    m_outChannels = chans;
    m_open = true;
    return true;
  }

  ClipId LoadClip(const std::filesystem::path& file, std::string* error) override {
    std::vector<std::int16_t> samples;
    if (!DecodeClipFile(file, m_freq, std::max(1, m_outChannels), samples, error)) return -1;
    if (samples.empty()) {
      if (error) *error = "no audio in the file";
      return -1;
    }
    const auto bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    // Taken from SDL_malloc because Mix_FreeChunk releases samples it owns with SDL's allocator.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buffer) {
      if (error) *error = "out of memory";
      return -1;
    }
    std::memcpy(buffer, samples.data(), bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, bytes);
    if (!chunk) {
      SDL_free(buffer);
      if (error) *error = Mix_GetError();
      return -1;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    // Locked only for the push: decoding and copying are done by now, so the main thread never
    // waits for them.
    std::lock_guard lock(m_clipsMutex);
    m_clips.push_back(chunk);
    return static_cast<ClipId>(m_clips.size() - 1);
  }

  // Turns bytes into seconds: at 44100 Hz in stereo, 176400 bytes are 44100 frames of 4 bytes, so
  // 1 second.
  float ClipLength(ClipId clip) const override {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || m_freq <= 0) return 0.0f;
    const float frames = static_cast<float>(chunk->alen) / static_cast<float>(2 * std::max(1, m_outChannels));
    return frames / static_cast<float>(m_freq);
  }

  int channelCount() const override { return m_channels; }

  bool Play(int channel, ClipId clip, bool loop, float volume, float pitch) override {
    if (!m_open || channel < 0 || channel >= m_channels || !ChunkOf(clip)) return false;
    Mix_Chunk* chunk = Pitched(clip, pitch);
    // Set before the start, so that the first samples already sound at this volume.
    Mix_Volume(channel, ToMixVolume(volume));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0) >= 0;
  }
  // The lower bound matters: SDL_mixer takes channel -1 to mean all channels at once.
  void Stop(int channel) override {
    if (m_open && channel >= 0 && channel < m_channels) Mix_HaltChannel(channel);
  }
  void SetVolume(int channel, float volume) override {
    if (m_open && channel >= 0 && channel < m_channels) Mix_Volume(channel, ToMixVolume(volume));
  }
  bool IsPlaying(int channel) const override {
    return m_open && channel >= 0 && channel < m_channels && Mix_Playing(channel) != 0;
  }
  const char* name() const override { return "sdl_mixer"; }

 private:
  // The chunk points into `samples` without owning them, so the two must live equally long.
  struct PitchedChunk {
    Mix_Chunk* chunk = nullptr;
    std::vector<Sint16> samples;
  };
  // 0.5 gives 64 of 128. The clamp also keeps out negative values, which Mix_Volume takes as a
  // query and not as a change.
  static int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  }
  // Locked because a push on the loader thread may move the vector's storage during the read.
  Mix_Chunk* ChunkOf(ClipId clip) const {
    std::lock_guard lock(m_clipsMutex);
    return clip >= 0 && clip < static_cast<int>(m_clips.size()) ? m_clips[static_cast<std::size_t>(clip)]
                                                                : nullptr;
  }
  // Linear resampling of the 16-bit device-format chunk; pitch steps of 1/100.
  Mix_Chunk* Pitched(ClipId clip, float pitch) {
    Mix_Chunk* base = ChunkOf(clip);
    // A whole-number key lets near pitches share one copy: 1.504 and 1.5 both give step 150. The
    // clamp bounds the steps to 25 through 400.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    if (step == 100) return base;
    auto key = std::make_pair(clip, step);
    auto it = m_pitched.find(key);
    if (it != m_pitched.end()) return it->second.chunk;
    const int ch = std::max(1, m_outChannels);
    const auto* src = reinterpret_cast<const Sint16*>(base->abuf);
    const std::size_t frames = base->alen / static_cast<Uint32>(2 * ch);
    const double speed = step / 100.0;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / speed);
    PitchedChunk p;
    p.samples.resize(outFrames * static_cast<std::size_t>(ch));
    for (std::size_t f = 0; f < outFrames; ++f) {
      // Output frame 3 at speed 1.5 reads position 4.5, halfway between source frames 4 and 5.
      // `i1` stops at the last frame, so the end of the clip blends with itself.
      const double pos = static_cast<double>(f) * speed;
      const auto i0 = static_cast<std::size_t>(pos);
      const std::size_t i1 = std::min(i0 + 1, frames - 1);
      const double t = pos - static_cast<double>(i0);
      for (int c = 0; c < ch; ++c) {
        const double a = src[i0 * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)];
        const double b = src[i1 * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)];
        p.samples[f * static_cast<std::size_t>(ch) + static_cast<std::size_t>(c)] =
            static_cast<Sint16>(a + (b - a) * t);
      }
    }
    p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                static_cast<Uint32>(p.samples.size() * 2));
    // Falls back to the unpitched clip and stores nothing, so the next Play at this pitch tries
    // again.
    if (!p.chunk) return base;
    Mix_Chunk* out = p.chunk;
    // Moving a vector keeps its buffer, so the chunk's pointer into the samples still holds; a
    // copy would leave it dangling.
    m_pitched.emplace(key, std::move(p));
    return out;
  }

  mutable std::mutex m_clipsMutex;
  std::vector<Mix_Chunk*> m_clips;  // guarded by m_clipsMutex
  std::map<std::pair<ClipId, int>, PitchedChunk> m_pitched;
  int m_channels = 0;
  int m_freq = 44100;
  int m_outChannels = 2;
  bool m_open = false;
  bool m_ownsSubsystem = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerBackend(int channels, std::string* error) {
  auto backend = std::make_unique<SdlMixerBackend>();
  if (!backend->Open(channels, error)) return nullptr;
  return backend;
}

}  // namespace engine
