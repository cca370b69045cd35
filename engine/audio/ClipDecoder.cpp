/*
 * Turns a WAV or Ogg Vorbis file into its length in seconds or into interleaved 16-bit samples.
 * KindOf picks the reader from the leading bytes; ReadWav and ReadOgg fill a Pcm at the file's own
 * rate and channel count, and DecodeClipFile copies or converts that to the requested format.
 * Failures come back as false or an empty optional, with the reason in the error string if the
 * caller passed one.
 */
#include "engine/audio/ClipDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

enum class Kind { Unreadable, Wav, Ogg, Other };

// Goes by content, not by extension. A file shorter than four bytes counts as Unreadable.
Kind KindOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<char, 4> magic{};
  if (!in || !in.read(magic.data(), magic.size())) return Kind::Unreadable;
  if (std::memcmp(magic.data(), "RIFF", 4) == 0) return Kind::Wav;
  if (std::memcmp(magic.data(), "OggS", 4) == 0) return Kind::Ogg;
  return Kind::Other;
}

// Returns false in every case, so a reader can record its reason and leave in one statement.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Closes the decoder whatever way the caller leaves.
struct VorbisFile {
  OggVorbis_File vf{};
  bool open = false;
  // ov_clear may run only after a successful open, hence the flag; a failed ov_fopen closes the
  // file itself.
  explicit VorbisFile(const std::filesystem::path& file) : open(ov_fopen(file.string().c_str(), &vf) == 0) {}
  ~VorbisFile() {
    if (open) ov_clear(&vf);
  }
  // A copy would share the decoder's buffers and clear them twice.
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
};

// Samples as found in the file, before conversion.
struct Pcm {
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 0;
  int rate = 0;
  std::vector<Uint8> bytes;
};

bool ReadOgg(const std::filesystem::path& file, Pcm& pcm, std::string* error) {
  VorbisFile f(file);
  if (!f.open) return Fail(error, "not a readable Ogg Vorbis file");
  const vorbis_info* info = ov_info(&f.vf, -1);
  if (!info || info->channels < 1 || info->rate <= 0) return Fail(error, "Ogg Vorbis stream without audio");
  pcm.channels = info->channels;
  pcm.rate = static_cast<int>(info->rate);
  pcm.format = AUDIO_S16SYS;
  const ogg_int64_t frames = ov_pcm_total(&f.vf, -1);
  // Two bytes per sample: 44100 stereo frames reserve 176400 bytes. An unknown length, reported as
  // negative, only skips the reservation.
  if (frames > 0) pcm.bytes.reserve(static_cast<size_t>(frames) * static_cast<size_t>(pcm.channels) * 2);
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  std::array<char, 16384> buffer;
  for (;;) {
    int section = 0;
    // Asks for signed 16-bit samples in native byte order. The result is a byte count that may be
    // well below the buffer size, and 0 marks the end.
    const long n = ov_read(&f.vf, buffer.data(), static_cast<int>(buffer.size()), bigEndian, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a damaged page: the decoder resynchronises after it
    if (n < 0) return Fail(error, "damaged Ogg Vorbis data");
    const vorbis_info* now = ov_info(&f.vf, section);
    // A chained file may change format from one section to the next, but a Pcm has a single rate
    // and channel count.
    if (!now || now->channels != pcm.channels || now->rate != info->rate)
      return Fail(error, "Ogg Vorbis sections of different formats");
    pcm.bytes.insert(pcm.bytes.end(), buffer.data(), buffer.data() + n);
  }
  return true;
}

bool ReadWav(const std::filesystem::path& file, Pcm& pcm, std::string* error) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &wav, &buf, &len)) return Fail(error, SDL_GetError());
  pcm.format = wav.format;
  pcm.channels = wav.channels;
  pcm.rate = wav.freq;
  // SDL allocated the buffer and must free it, so the samples are copied out first.
  pcm.bytes.assign(buf, buf + len);
  SDL_FreeWAV(buf);
  return true;
}

}  // namespace

// For Ogg the length comes from the stream's frame total; for WAV the samples are loaded and
// counted.
std::optional<float> ClipFileSeconds(const std::filesystem::path& file, std::string* error) {
  switch (KindOf(file)) {
    case Kind::Unreadable:
      Fail(error, "cannot read the file");
      return std::nullopt;
    case Kind::Other:
      Fail(error, "neither a WAV nor an Ogg Vorbis file");
      return std::nullopt;
    case Kind::Ogg: {
      VorbisFile f(file);
      const vorbis_info* info = f.open ? ov_info(&f.vf, -1) : nullptr;
      const ogg_int64_t frames = f.open ? ov_pcm_total(&f.vf, -1) : -1;
      if (!info || info->rate <= 0 || frames < 0) {
        Fail(error, "not a readable Ogg Vorbis file");
        return std::nullopt;
      }
      return static_cast<float>(static_cast<double>(frames) / static_cast<double>(info->rate));
    }
    case Kind::Wav:
      break;
  }
  Pcm pcm;
  if (!ReadWav(file, pcm, error)) return std::nullopt;
  const int frameBytes = (SDL_AUDIO_BITSIZE(pcm.format) / 8) * pcm.channels;
  if (frameBytes <= 0 || pcm.rate <= 0) {
    Fail(error, "WAV without a sample format");
    return std::nullopt;
  }
  // The integer division drops a partial last frame. In 16-bit stereo a frame is 4 bytes, so
  // 264600 bytes make 66150 frames, or 1.5 s at 44100 Hz.
  return static_cast<float>(static_cast<double>(pcm.bytes.size() / static_cast<size_t>(frameBytes)) /
                            static_cast<double>(pcm.rate));
}

bool DecodeClipFile(const std::filesystem::path& file, int rate, int channels, std::vector<std::int16_t>& out,
                    std::string* error) {
  out.clear();
  if (rate <= 0 || channels < 1) return Fail(error, "bad output format");
  Pcm pcm;
  switch (KindOf(file)) {
    case Kind::Unreadable:
      return Fail(error, "cannot read the file");
    case Kind::Other:
      return Fail(error, "neither a WAV nor an Ogg Vorbis file");
    case Kind::Ogg:
      if (!ReadOgg(file, pcm, error)) return false;
      break;
    case Kind::Wav:
      if (!ReadWav(file, pcm, error)) return false;
      break;
  }
  if (pcm.format == AUDIO_S16SYS && pcm.rate == rate && (pcm.channels == channels || pcm.channels == 1)) {
    // The shipped case (44.1 kHz, mono or stereo): copied as is, mono to every channel.
    std::vector<std::int16_t> in(pcm.bytes.size() / 2);
    // Copied bytewise into a vector of the right type; an odd last byte is left out by the halved
    // size.
    std::memcpy(in.data(), pcm.bytes.data(), in.size() * 2);
    if (pcm.channels == channels) {
      out = std::move(in);
      return true;
    }
    // Each mono sample fills one output frame: with 2 channels, sample 3 goes to positions 6 and
    // 7.
    out.resize(in.size() * static_cast<size_t>(channels));
    for (size_t f = 0; f < in.size(); ++f)
      for (size_t c = 0; c < static_cast<size_t>(channels); ++c)
        out[f * static_cast<size_t>(channels) + c] = in[f];
    return true;
  }
  // The one-shot converter, not SDL_AudioStream: a stream's resampler keeps back its last
  // few milliseconds, and a clip must come out exactly as long as it went in.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, pcm.format, static_cast<Uint8>(pcm.channels), pcm.rate, AUDIO_S16SYS,
                        static_cast<Uint8>(channels), rate) < 0)
    return Fail(error, std::string("no converter: ") + SDL_GetError());
  // The input length must be taken before the resize below. SDL converts in place and needs room
  // for the largest intermediate result: 1000 bytes with len_mult 4 need a 4000-byte buffer, while
  // len stays 1000.
  cvt.len = static_cast<int>(pcm.bytes.size());
  pcm.bytes.resize(pcm.bytes.size() * static_cast<size_t>(std::max(1, cvt.len_mult)));
  // Set after the resize, which may move the storage.
  cvt.buf = pcm.bytes.data();
  if (SDL_ConvertAudio(&cvt) != 0) return Fail(error, std::string("converting: ") + SDL_GetError());
  // len_cvt is the converted size in bytes, usually less than the buffer's.
  out.resize(static_cast<size_t>(cvt.len_cvt) / 2);
  std::memcpy(out.data(), pcm.bytes.data(), out.size() * 2);
  // For example, 7 samples for 2 channels are cut to 6.
  out.resize(out.size() - out.size() % static_cast<size_t>(channels));  // whole frames only
  return true;
}

}  // namespace engine
