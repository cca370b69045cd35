/*
 * Plays nothing but keeps time: a channel counts down the seconds its clip would last, so callers
 * see it busy and then idle. LoadClip reads a clip's length, Play turns it into time left on a
 * channel, Advance counts that down and IsPlaying reads it. Play also appends to a log, and the
 * channel keeps its entry's position so that Playing can tell which entries still sound.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipDecoder.h"

namespace engine {

HeadlessAudioBackend::HeadlessAudioBackend(int channels)
    : m_channels(static_cast<std::size_t>(channels > 0 ? channels : 1)) {}

ClipId HeadlessAudioBackend::LoadClip(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "no such file";
    return -1;
  }
  // The length comes from the file's headers, so a channel is busy as long as the clip lasts.
  const std::optional<float> seconds = ClipFileSeconds(file, error);
  if (!seconds) return -1;
  m_clips.push_back({file.filename().string(), *seconds});
  return static_cast<ClipId>(m_clips.size() - 1);
}

float HeadlessAudioBackend::ClipLength(ClipId clip) const {
  return clip >= 0 && clip < static_cast<int>(m_clips.size()) ? m_clips[static_cast<std::size_t>(clip)].length
                                                              : 0.0f;
}

// At pitch 2 a 3 second clip keeps its channel busy for 1.5 seconds; a pitch of 0.01 or less
// counts as 0.01, which keeps the division finite. A channel already in use is overwritten.
bool HeadlessAudioBackend::Play(int channel, ClipId clip, bool loop, float volume, float pitch) {
  if (channel < 0 || channel >= channelCount() || clip < 0 || clip >= static_cast<int>(m_clips.size()))
    return false;
  Channel& c = m_channels[static_cast<std::size_t>(channel)];
  c.clip = clip;
  c.loop = loop;
  c.volume = volume;
  c.left = m_clips[static_cast<std::size_t>(clip)].length / (pitch > 0.01f ? pitch : 0.01f);
  m_played.push_back({m_clips[static_cast<std::size_t>(clip)].file, channel, loop, volume, pitch});
  // Index plus one, so that 0 can mean no entry; Playing takes the one off again.
  c.record = m_played.size();
  return true;
}

void HeadlessAudioBackend::Stop(int channel) {
  if (channel >= 0 && channel < channelCount()) m_channels[static_cast<std::size_t>(channel)] = Channel{};
}

void HeadlessAudioBackend::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < channelCount()) m_channels[static_cast<std::size_t>(channel)].volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(int channel) const {
  if (channel < 0 || channel >= channelCount()) return false;
  const Channel& c = m_channels[static_cast<std::size_t>(channel)];
  return c.clip >= 0 && (c.loop || c.left > 0);
}

// Sounds go on; their channels only lose their entry, since an old index would point into the
// emptied log.
void HeadlessAudioBackend::ClearPlayed() {
  m_played.clear();
  for (Channel& c : m_channels) c.record = 0;
}

std::vector<std::size_t> HeadlessAudioBackend::Playing() const {
  std::vector<std::size_t> out;
  for (int ch = 0; ch < channelCount(); ++ch) {
    const Channel& c = m_channels[static_cast<std::size_t>(ch)];
    if (IsPlaying(ch) && c.record > 0) out.push_back(c.record - 1);
  }
  return out;
}

float HeadlessAudioBackend::volume(int channel) const {
  return IsPlaying(channel) ? m_channels[static_cast<std::size_t>(channel)].volume : 0.0f;
}

void HeadlessAudioBackend::Advance(float dt) {
  for (Channel& c : m_channels) {
    // A looping clip has no end here: it holds the channel until Stop or another Play.
    if (c.clip < 0 || c.loop) continue;
    c.left -= dt;
    if (c.left <= 0) c = Channel{};
  }
}

}  // namespace engine
