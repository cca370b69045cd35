#include "engine/audio/DeferredAudioBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/platform/Log.h"

namespace engine {

DeferredAudioBackend::DeferredAudioBackend(int channels, Opener open)
    : m_standIn(channels), m_channelStates(static_cast<std::size_t>(m_standIn.channelCount())) {
  // Started in the body, once the members the worker uses have been constructed.
  m_worker = std::thread([this, channels = m_standIn.channelCount(), open = std::move(open)]() mutable {
    Work(channels, std::move(open));
  });
}

DeferredAudioBackend::~DeferredAudioBackend() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    // Drops files still queued, so the join waits only for an open or decode already under way.
    m_jobs.clear();
  }
  m_wake.notify_all();
  if (m_worker.joinable()) m_worker.join();
  // Whatever the worker opened closes here, on the main thread, after its last decode.
  m_inner.reset();
  m_opened.reset();
}

void DeferredAudioBackend::Work(int channels, Opener open) {
  std::string error;
  // Opens without the lock, so callers queueing clips don't wait for the device.
  std::unique_ptr<AudioBackend> real = open ? open(channels, &error) : nullptr;
  if (!real && error.empty()) error = "no audio back end";
  std::unique_lock lock(m_mutex);
  // TakeResults moves ownership from m_opened to m_inner, but the object stays where it is, so the
  // worker can keep decoding through this pointer.
  m_workerInner = real.get();
  m_opened = std::move(real);
  m_openError = std::move(error);
  m_openDone = true;
  for (;;) {
    if (m_stop) break;
    if (m_jobs.empty()) {
      m_busy = false;
      m_idled.notify_all();
      // The condition is checked before sleeping, so a job queued or a stop set earlier isn't
      // missed.
      m_wake.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
      continue;
    }
    m_busy = true;
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    AudioBackend* inner = m_workerInner;
    lock.unlock();
    // Decoding takes long (tens of ms for a music loop): nothing is held meanwhile.
    Loaded done{job.clip, -1, {}};
    // Without a device the job still produces a result, with id -1, and the queue drains.
    if (inner) done.inner = inner->LoadClip(job.file, &done.error);
    lock.lock();
    m_loaded.push_back(std::move(done));
  }
  m_busy = false;
  m_idled.notify_all();
  lock.unlock();
  // SDL keeps per-thread state (its error text) for threads it did not start; free it here.
  SDL_TLSCleanup();
}

void DeferredAudioBackend::TakeResults() {
  std::vector<Loaded> loaded;
  std::unique_ptr<AudioBackend> opened;
  bool justOpened = false;
  std::string openError;
  {
    std::lock_guard lock(m_mutex);
    if (m_openDone && !m_openTaken) {
      // Makes the hand-over happen once; a null m_opened at that point means the open failed.
      m_openTaken = true;
      justOpened = true;
      opened = std::move(m_opened);
      openError = m_openError;
    }
    // The swap keeps the lock short; logging and table updates follow after its release.
    loaded.swap(m_loaded);
  }
  if (justOpened) {
    if (opened) {
      m_inner = std::move(opened);
      char line[96];
      std::snprintf(
          line, sizeof line, "Audio: %s open, %.0f ms after the sound system started", m_inner->name(),
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started).count());
      Log::Info(line);
    } else {
      m_gaveUp = true;
      Log::Warning("Audio: no audio device (" + openError + "); sounds are recorded, not played");
    }
  }
  for (const Loaded& l : loaded) {
    if (l.clip < 0 || l.clip >= static_cast<ClipId>(m_clips.size())) continue;
    ClipState& c = m_clips[static_cast<std::size_t>(l.clip)];
    c.inner = l.inner;
    // Silent without a device, because then every clip comes back with -1.
    if (l.inner < 0 && m_inner)
      Log::Warning("Audio: " + c.file + " cannot be decoded (" + l.error + "); it stays silent");
  }
}

// Gives the real back end's id for a clip, or a negative one if the device isn't open, the channel
// lies beyond its count, or the decode failed.
ClipId DeferredAudioBackend::ReadyClip(int channel, ClipId clip) const {
  if (!m_inner || channel >= m_inner->channelCount() || clip < 0 ||
      clip >= static_cast<ClipId>(m_clips.size()))
    return -1;
  return m_clips[static_cast<std::size_t>(clip)].inner;
}

void DeferredAudioBackend::StartWaiting() {
  if (!m_inner) return;
  for (int c = 0; c < static_cast<int>(m_channelStates.size()); ++c) {
    ChannelState& s = m_channelStates[static_cast<std::size_t>(c)];
    if (s.live || !m_standIn.IsPlaying(c)) continue;
    const ClipId inner = ReadyClip(c, s.clip);
    if (inner < 0 || !m_inner->Play(c, inner, s.loop, s.volume, s.pitch)) continue;
    // Stopped only after the real start succeeded; after a failure the sound keeps waiting and is
    // tried again at the next Advance.
    m_standIn.Stop(c);
    s.live = true;
  }
}

ClipId DeferredAudioBackend::LoadClip(const std::filesystem::path& file, std::string* error) {
  const ClipId id = m_standIn.LoadClip(file, error);
  if (id < 0) return -1;
  m_clips.resize(static_cast<std::size_t>(id) + 1);
  m_clips[static_cast<std::size_t>(id)].file = file.filename().string();
  if (!m_gaveUp) {
    {
      std::lock_guard lock(m_mutex);
      m_jobs.push_back({id, file});
      // Set under the same lock as the job, so WaitUntilIdle can't see an idle worker in between.
      m_busy = true;
    }
    m_wake.notify_one();
  }
  return id;
}

float DeferredAudioBackend::ClipLength(ClipId clip) const { return m_standIn.ClipLength(clip); }

bool DeferredAudioBackend::Play(int channel, ClipId clip, bool loop, float volume, float pitch) {
  if (channel < 0 || channel >= channelCount()) return false;
  ChannelState& s = m_channelStates[static_cast<std::size_t>(channel)];
  if (s.live) {
    m_inner->Stop(channel);
    s.live = false;
  }
  // Kept even if the start must wait, since StartWaiting later plays from these values.
  s = ChannelState{false, clip, loop, volume, pitch};
  if (const ClipId inner = ReadyClip(channel, clip);
      inner >= 0 && m_inner->Play(channel, inner, loop, volume, pitch)) {
    m_standIn.Stop(channel);
    s.live = true;
    return true;
  }
  // Waits on the headless clock for the device or the decode.
  const bool ok = m_standIn.Play(channel, clip, loop, volume, pitch);
  m_standIn.ClearPlayed();  // the stand-in's record would only grow
  return ok;
}

void DeferredAudioBackend::Stop(int channel) {
  if (channel < 0 || channel >= channelCount()) return;
  ChannelState& s = m_channelStates[static_cast<std::size_t>(channel)];
  if (s.live) m_inner->Stop(channel);
  s.live = false;
  m_standIn.Stop(channel);
}

void DeferredAudioBackend::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= channelCount()) return;
  ChannelState& s = m_channelStates[static_cast<std::size_t>(channel)];
  // Stored for waiting sounds too, so they start at the latest volume.
  s.volume = volume;
  if (s.live)
    m_inner->SetVolume(channel, volume);
  else
    m_standIn.SetVolume(channel, volume);
}

bool DeferredAudioBackend::IsPlaying(int channel) const {
  if (channel < 0 || channel >= channelCount()) return false;
  return m_channelStates[static_cast<std::size_t>(channel)].live ? m_inner->IsPlaying(channel)
                                                                 : m_standIn.IsPlaying(channel);
}

void DeferredAudioBackend::Advance(float dt) {
  m_standIn.Advance(dt);
  TakeResults();
  StartWaiting();
  if (m_inner) m_inner->Advance(dt);
}

const char* DeferredAudioBackend::name() const {
  if (m_inner) return m_inner->name();
  return m_gaveUp ? m_standIn.name() : "opening";
}

void DeferredAudioBackend::WaitUntilIdle() {
  {
    std::unique_lock lock(m_mutex);
    m_idled.wait(lock, [&] { return m_stop || (m_openDone && !m_busy && m_jobs.empty()); });
  }
  // Takes the results and starts waiting sounds without moving the clock.
  Advance(0.0f);
}

}  // namespace engine
