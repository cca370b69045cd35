#pragma once
/// A back end that opens the real one on a worker thread and has that thread decode the
/// clips, so the first frame never waits for the audio device and a music clip never
/// stalls a frame while it decodes.
///
/// Until the device is open, and for a clip still decoding, it plays like the headless
/// back end: clip lengths come from the files' headers and each channel's latest request
/// runs on the headless clock, so `IsPlaying` and the channel pool behave as usual. A
/// request still sounding when the device and its clip are ready starts there, from its
/// beginning; none is dropped unless it ended first. When no device opens, it stays
/// headless for good and says so once in the log.
///
/// Every call is a main-thread call. `Advance` (each frame) is where ready devices and
/// clips join.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class DeferredAudioBackend final : public AudioBackend {
 public:
  /// Makes the real back end with `channels` channels; runs on the worker. Null (with
  /// `error`) when no device opens. The back end made must allow `LoadClip` on the worker
  /// while the main thread makes its other calls (the SDL_mixer back end does).
  using Opener = std::function<std::unique_ptr<AudioBackend>(int channels, std::string* error)>;

  /// Starts the worker, which opens the device at once.
  DeferredAudioBackend(int channels, Opener open);
  /// Waits for the worker to finish the job in hand (an open or one decode), then closes.
  ~DeferredAudioBackend() override;
  DeferredAudioBackend(const DeferredAudioBackend&) = delete;
  DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

  /// Reads the clip's length now; the worker decodes it for the device.
  ClipId LoadClip(const std::filesystem::path& file, std::string* error) override;
  float ClipLength(ClipId clip) const override;
  int channelCount() const override { return m_standIn.channelCount(); }
  bool Play(int channel, ClipId clip, bool loop, float volume, float pitch) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  /// Takes in what the worker finished, starts waiting requests that can start, and runs
  /// the headless clock of the others.
  void Advance(float dt) override;
  /// The real back end's name once open; "headless" when none opened; "opening" before.
  const char* name() const override;

  /// True once the real back end is open and taken in by `Advance`.
  bool deviceOpen() const { return m_inner != nullptr; }
  /// Blocks until the worker has done every job given so far, then takes the results in
  /// as `Advance(0)` would (tests and tools; the game never waits).
  void WaitUntilIdle();

 private:
  struct Job {
    ClipId clip;
    std::filesystem::path file;
  };
  struct Loaded {
    ClipId clip;
    ClipId inner;  // -1 when it failed
    std::string error;
  };
  struct ChannelState {
    bool live = false;  // playing on the real back end
    ClipId clip = -1;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
  };
  void Work(int channels, Opener open);
  void TakeResults();
  void StartWaiting();
  /// The real back end's id of a clip ready there, else -1.
  ClipId ReadyClip(int channel, ClipId clip) const;

  struct ClipState {
    std::string file;   // name for the log
    ClipId inner = -1;  // the real back end's id; -1 while decoding or when it failed
  };

  HeadlessAudioBackend m_standIn;
  std::vector<ClipState> m_clips;  // by our clip id, which is the stand-in's
  std::vector<ChannelState> m_channelStates;
  std::unique_ptr<AudioBackend> m_inner;  // main thread's, once taken in
  bool m_gaveUp = false;                  // no device: headless for good
  std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();

  // Shared with the worker, under m_mutex.
  std::mutex m_mutex;
  std::condition_variable m_wake;   // a job or the stop for the worker
  std::condition_variable m_idled;  // the worker ran out of jobs
  std::deque<Job> m_jobs;
  std::vector<Loaded> m_loaded;
  std::unique_ptr<AudioBackend> m_opened;  // the worker's result, until taken in
  AudioBackend* m_workerInner = nullptr;   // what the worker decodes with
  bool m_openDone = false, m_openTaken = false, m_busy = true, m_stop = false;
  std::string m_openError;
  std::thread m_worker;
};

}  // namespace engine
