/*
 * Compresses float samples into an Ogg Vorbis image in memory and can write that image to disk.
 * Each clip gets its own encoder, which must be opened successfully before any samples are
 * written, because opening sets up the analysis state and emits the stream headers. From there
 * samples go in by chunks, come back as packets, and the packets fill pages that are appended to
 * one byte vector. An empty vector signals failure, which the file writer turns into false.
 */
#include "Vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace bq::synth {

namespace {

constexpr size_t kChunkFrames = 4096;  // frames handed to the analyser at a time

// A page only points into buffers owned by the Ogg stream, so header and body are copied out
// before the next stream call.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// libvorbis keeps its state in five C structs that must be torn down in reverse order.
class Encoder {
 public:
  Encoder() {
    vorbis_info_init(&m_info);
    vorbis_comment_init(&m_comment);
  }
  // Open can stop halfway, so the flags limit the teardown to what was really initialised; info
  // and comment are set up by the constructor and need no flag.
  ~Encoder() {
    if (m_streamReady) ogg_stream_clear(&m_stream);
    if (m_blockReady) vorbis_block_clear(&m_block);
    if (m_dspReady) vorbis_dsp_clear(&m_dsp);
    vorbis_comment_clear(&m_comment);
    vorbis_info_clear(&m_info);
  }
  // A copy would share the libvorbis allocations and both destructors would free them.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  bool Open(int channels, int rate, float quality, uint32_t serial) {
    if (vorbis_encode_init_vbr(&m_info, channels, rate, quality) != 0) return false;
    vorbis_comment_add_tag(&m_comment, "ENCODED_BY", "bq_synth");
    if (vorbis_analysis_init(&m_dsp, &m_info) != 0) return false;
    m_dspReady = true;
    if (vorbis_block_init(&m_dsp, &m_block) != 0) return false;
    m_blockReady = true;
    // The mask keeps the serial non-negative as an int: 0x80000001 becomes 1.
    if (ogg_stream_init(&m_stream, static_cast<int>(serial & 0x7fffffff)) != 0) return false;
    m_streamReady = true;
    ogg_packet id, comments, books;
    if (vorbis_analysis_headerout(&m_dsp, &m_comment, &id, &comments, &books) != 0) return false;
    // Decoders need the three headers first and in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&m_stream, &id);
    ogg_stream_packetin(&m_stream, &comments);
    ogg_stream_packetin(&m_stream, &books);
    // Audio must begin on a page of its own.
    ogg_page page;
    while (ogg_stream_flush(&m_stream, &page) != 0) AppendPage(m_out, page);
    return true;
  }

  void Write(const Audio& audio) {
    const size_t frames = audio.Frames();
    const auto channels = static_cast<size_t>(audio.channels);
    // The last chunk may be short: 10000 frames go in as 4096, 4096 and 1808.
    for (size_t at = 0; at < frames; at += kChunkFrames) {
      const size_t n = std::min(kChunkFrames, frames - at);
      // libvorbis owns this buffer and may move it, so it is requested anew for each chunk. It
      // holds one array per channel, hence the de-interleaving below.
      float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(n));
      for (size_t f = 0; f < n; ++f)
        for (size_t c = 0; c < channels; ++c)
          buffer[c][f] = std::clamp(audio.samples[(at + f) * channels + c], -1.0f, 1.0f);
      vorbis_analysis_wrote(&m_dsp, static_cast<int>(n));
      Drain();
    }
    // End of stream: the last page's granule position tells decoders where the audio stops.
    vorbis_analysis_wrote(&m_dsp, 0);
    Drain();
    ogg_page page;
    while (ogg_stream_flush(&m_stream, &page) != 0) AppendPage(m_out, page);
  }

  std::vector<uint8_t>& bytes() { return m_out; }

 private:
  // Moves every block that is ready through analysis into packets and pages. Samples too few for a
  // block stay in m_dsp until the next call.
  void Drain() {
    while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
      // With a null packet the result goes to the bitrate manager, and the inner loop fetches it
      // from there.
      vorbis_analysis(&m_block, nullptr);
      vorbis_bitrate_addblock(&m_block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
        ogg_stream_packetin(&m_stream, &packet);
        ogg_page page;
        while (ogg_stream_pageout(&m_stream, &page) != 0) AppendPage(m_out, page);
      }
    }
  }

  vorbis_info m_info;
  vorbis_comment m_comment;
  vorbis_dsp_state m_dsp{};
  vorbis_block m_block{};
  ogg_stream_state m_stream{};
  bool m_dspReady = false, m_blockReady = false, m_streamReady = false;
  std::vector<uint8_t> m_out;
};

}  // namespace

float ShippedQuality(const Recipe& recipe) { return recipe.tracks.empty() ? kEffectQuality : kMusicQuality; }

std::vector<uint8_t> EncodeVorbis(const Audio& audio, float quality, uint32_t serial) {
  if (audio.Frames() == 0 || audio.channels < 1 || audio.sampleRate <= 0) return {};
  Encoder encoder;
  if (!encoder.Open(audio.channels, audio.sampleRate, quality, serial)) return {};
  encoder.Write(audio);
  return std::move(encoder.bytes());
}

bool WriteVorbis(const Audio& audio, float quality, const std::string& path, uint32_t serial) {
  // Encoding comes before opening the file, so a refused format leaves an existing file untouched.
  const auto bytes = EncodeVorbis(audio, quality, serial);
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace bq::synth
