#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bq::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kEndFade = 0.004;  // seconds: a one-shot's last samples always reach zero

// Small deterministic noise source: the same recipe always renders the same bytes.
class Noise {
 public:
  explicit Noise(unsigned seed) : m_state(seed * 2654435761u + 1u) {}
  double Next() {
    m_state = m_state * 1664525u + 1013904223u;
    return (static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24)) * 2.0 - 1.0;
  }

 private:
  uint32_t m_state;
};

// Two one-pole stages: a gentle 12 dB per octave slope that cannot ring or blow up.
class OnePole2 {
 public:
  double Low(double x, double cutoff, double rate) {
    double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    m_a += a * (x - m_a);
    m_b += a * (m_a - m_b);
    return m_b;
  }
  double High(double x, double cutoff, double rate) { return x - Low(x, cutoff, rate); }

 private:
  double m_a = 0.0, m_b = 0.0;
};

// Where one note lands in the output buffer: either appended (one-shots) or
// folded modulo the loop length (music).
struct Target {
  std::vector<double>* left;
  std::vector<double>* right;  // null for mono
  bool wrap;
  void Add(size_t frame, double value, double gl, double gr) {
    if (wrap)
      frame %= left->size();
    else if (frame >= left->size()) {
      left->resize(frame + 1, 0.0);
      if (right) right->resize(frame + 1, 0.0);
    }
    (*left)[frame] += value * gl;
    if (right) (*right)[frame] += value * gr;
  }
};

// Base pitch of a voice t seconds after its start, before bend, vibrato and arpeggio.
struct PitchPath {
  double from = 440.0, to = 0.0, time = 0.0;
  Curve curve = Curve::Exp;
  double At(double t) const {
    if (to <= 0.0 || time <= 0.0) return from;
    double u = std::clamp(t / time, 0.0, 1.0);
    return curve == Curve::Linear ? from + (to - from) * u : from * std::pow(to / from, u);
  }
};

// `noisePeriod` (frames, 0 = none): a noise voice repeats its first period's values from then
// on, so a looping texture's hiss or rumble is periodic and meets itself at the seam.
void RenderTone(const Tone& tone, double start, double gate, const PitchPath& pitch, double velocity,
                int rate, Noise& noise, Target& out, size_t noisePeriod = 0) {
  const double total = gate + tone.env.release;
  const size_t first = static_cast<size_t>(std::llround(start * rate));
  const size_t frames = static_cast<size_t>(std::ceil(total * rate));
  double gl = 1.0, gr = 1.0;
  if (out.right) {
    double angle = (tone.pan + 1.0) * std::numbers::pi / 4.0;
    gl = std::cos(angle) * std::numbers::sqrt2;
    gr = std::sin(angle) * std::numbers::sqrt2;
  }
  double phase = 0.0, phase2 = 0.0, held = noise.Next();
  OnePole2 lp, hp;
  const double lpTo = tone.lowpassTo > 0 ? tone.lowpassTo : tone.lowpassFrom;
  const double gain = tone.volume * velocity;
  const double detune = std::pow(2.0, tone.detuneCents / 1200.0);
  std::vector<double> period;
  if (tone.wave == Wave::Noise && noisePeriod > 0) period.reserve(noisePeriod);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    double semis = 0.0;
    if (tone.bendTime > 0 && t < tone.bendTime) semis += tone.bendSemis * (1.0 - t / tone.bendTime);
    if (tone.vibratoRate > 0) semis += tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
    if (!tone.arp.empty()) semis += tone.arp[static_cast<size_t>(t / tone.arpTime) % tone.arp.size()];
    const double freq = pitch.At(t) * std::pow(2.0, semis / 12.0);
    double s;
    if (tone.wave == Wave::Noise) {
      // Sample-and-hold: the frequency sets how often the noise changes, so high
      // values hiss and low ones rumble.
      phase += freq / rate;
      if (phase >= 1.0) {
        phase -= std::floor(phase);
        held = noise.Next();
      }
      if (noisePeriod > 0) {
        if (i < noisePeriod)
          period.push_back(held);
        else
          held = period[i % noisePeriod];
      }
      s = held;
    } else {
      s = Oscillator(tone.wave, phase, tone.duty);
      phase += freq / rate;
      phase -= std::floor(phase);
      if (tone.detuneCents != 0.0) {
        s = 0.5 * (s + Oscillator(tone.wave, phase2, tone.duty));
        phase2 += freq * detune / rate;
        phase2 -= std::floor(phase2);
      }
    }
    if (tone.lowpassFrom > 0) {
      const double cutoff = tone.lowpassFrom * std::pow(lpTo / tone.lowpassFrom, std::min(1.0, t / total));
      s = lp.Low(s, std::min(cutoff, rate * 0.45), rate);
    }
    if (tone.highpass > 0) s = hp.High(s, tone.highpass, rate);
    out.Add(first + i, s * EnvelopeAt(tone.env, t, gate) * gain, gl, gr);
  }
}

// Feedback delay on one channel; a loop's echo wraps around so it stays seamless.
void ApplyEcho(std::vector<double>& x, const Echo& echo, int rate, bool wrap) {
  const size_t d = static_cast<size_t>(std::llround(echo.delay * rate));
  const size_t n = x.size();
  if (d == 0 || n == 0 || (wrap && d >= n)) return;
  std::vector<double> wet(n, 0.0);
  const int passes = wrap ? 3 : 1;  // later passes settle the wrapped-around feedback
  for (int p = 0; p < passes; ++p) {
    for (size_t i = 0; i < n; ++i) {
      if (!wrap && i < d) continue;
      const size_t j = (i + n - d) % n;
      wet[i] = x[j] + echo.feedback * wet[j];
    }
  }
  for (size_t i = 0; i < n; ++i) x[i] += echo.mix * wet[i];
}

}  // namespace

double Oscillator(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square:
      return phase < duty ? 1.0 : -1.0;
    case Wave::Saw:
      return phase < 0.5 ? 2.0 * phase : 2.0 * phase - 2.0;
    case Wave::Triangle:
      if (phase < 0.25) return 4.0 * phase;
      if (phase < 0.75) return 2.0 - 4.0 * phase;
      return 4.0 * phase - 4.0;
    case Wave::Noise:
      return 0.0;  // noise has no fixed shape; RenderTone draws it
  }
  return 0.0;
}

double EnvelopeAt(const Adsr& env, double t, double gate) {
  auto held = [&](double u) {
    if (u < 0.0) return 0.0;
    if (u < env.attack) return u / env.attack;
    u -= env.attack;
    if (u < env.decay) return 1.0 + (env.sustain - 1.0) * (u / env.decay);
    return env.sustain;
  };
  if (t < gate) return held(t);
  const double level = held(gate);
  if (env.release <= 0.0) return 0.0;
  const double r = (t - gate) / env.release;
  return r >= 1.0 ? 0.0 : level * (1.0 - r);
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Audio Render(const Recipe& r) {
  const int rate = r.sampleRate;
  std::vector<double> left, right;
  Target out{&left, r.channels == 2 ? &right : nullptr, false};
  Noise noise(r.seed);

  double loopSeconds = 0.0;
  if (!r.tracks.empty()) {
    const double step = 60.0 / r.tempo / r.stepsPerBeat;
    loopSeconds = step * r.loopSteps;
    if (r.loop) {
      const size_t frames = static_cast<size_t>(std::llround(loopSeconds * rate));
      left.assign(frames, 0.0);
      if (out.right) right.assign(frames, 0.0);
      out.wrap = true;
    }
    for (const auto& track : r.tracks) {
      const Instrument* ins = nullptr;
      for (const auto& i : r.instruments)
        if (i.name == track.instrument) ins = &i;
      const int n = static_cast<int>(track.steps.size());
      for (int k = 0; k < r.loopSteps; ++k) {
        const StepNote& s = track.steps[static_cast<size_t>(k % n)];
        if (s.length == 0) continue;
        for (double midi : s.midi) {
          PitchPath p;
          p.from = MidiToHz(midi);
          RenderTone(ins->tone, k * step, s.length * step * ins->gate, p, s.velocity, rate, noise, out);
        }
      }
    }
  }
  // A looping texture (a motor hum, a saw's whirr) is rendered over two loop
  // lengths and the second is kept: by then every filter has settled, so the
  // seam is as smooth as the middle.
  const bool texture = r.tracks.empty() && r.loop;
  const size_t textureFrames = texture ? static_cast<size_t>(std::llround(r.length * rate)) : 0;
  if (texture) {
    left.assign(2 * textureFrames, 0.0);
    if (out.right) right.assign(left.size(), 0.0);
    out.wrap = true;
  }
  for (const auto& v : r.voices) {
    PitchPath p{v.freqFrom, v.freqTo, v.slideTime > 0 ? v.slideTime : v.duration, v.slideCurve};
    if (!texture) {
      RenderTone(v.tone, v.start, v.duration, p, 1.0, rate, noise, out);
    } else if (v.start + v.duration >= r.length - 1e-9) {
      // Sounds throughout: its noise repeats every loop, so the seam joins like the middle.
      RenderTone(v.tone, v.start, v.duration + r.length, p, 1.0, rate, noise, out, textureFrames);
    } else {
      // Both copies draw the same noise, so a tail folded over the seam continues itself.
      Noise same = noise;
      RenderTone(v.tone, v.start, v.duration, p, 1.0, rate, noise, out);
      RenderTone(v.tone, v.start + r.length, v.duration, p, 1.0, rate, same, out);
    }
  }
  if (texture) {
    left.erase(left.begin(), left.begin() + static_cast<long>(textureFrames));
    if (out.right) right.erase(right.begin(), right.begin() + static_cast<long>(textureFrames));
  }

  if (!out.wrap) {
    // One-shots: make room for the echo tail, or cut to the asked length.
    size_t frames = left.size();
    if (r.length > 0)
      frames = static_cast<size_t>(std::llround(r.length * rate));
    else if (r.echo.delay > 0 && r.echo.mix > 0) {
      double tail =
          r.echo.feedback > 0.01 ? r.echo.delay * std::log(0.001) / std::log(r.echo.feedback) : r.echo.delay;
      frames += static_cast<size_t>(std::min(tail, 3.0) * rate);
    }
    left.resize(frames, 0.0);
    if (out.right) right.resize(frames, 0.0);
  }
  if (r.echo.delay > 0 && r.echo.mix > 0) {
    ApplyEcho(left, r.echo, rate, out.wrap);
    if (out.right) {
      Echo offset = r.echo;
      offset.delay *= 1.5;  // a slightly later right echo widens the stereo picture
      ApplyEcho(right, offset, rate, out.wrap);
    }
  }
  if (!out.wrap) {
    const size_t fade = std::min(left.size(), static_cast<size_t>(kEndFade * rate));
    for (size_t i = 0; i < fade; ++i) {
      const double g = static_cast<double>(i) / static_cast<double>(fade);
      left[left.size() - 1 - i] *= g;
      if (out.right) right[right.size() - 1 - i] *= g;
    }
  }

  double peak = 0.0;
  for (double s : left) peak = std::max(peak, std::abs(s));
  for (double s : right) peak = std::max(peak, std::abs(s));
  const double gain = peak > 1e-9 ? std::pow(10.0, r.peakDb / 20.0) / peak : 0.0;

  Audio a;
  a.sampleRate = rate;
  a.channels = r.channels;
  a.samples.resize(left.size() * static_cast<size_t>(r.channels));
  for (size_t i = 0; i < left.size(); ++i) {
    if (r.channels == 2) {
      a.samples[2 * i] = static_cast<float>(left[i] * gain);
      a.samples[2 * i + 1] = static_cast<float>(right[i] * gain);
    } else {
      a.samples[i] = static_cast<float>(left[i] * gain);
    }
  }
  return a;
}

double PeakDb(const Audio& audio) {
  float peak = 0.0f;
  for (float s : audio.samples) peak = std::max(peak, std::abs(s));
  return peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak)) : -INFINITY;
}

bool AllFinite(const Audio& audio) {
  return std::all_of(audio.samples.begin(), audio.samples.end(), [](float s) { return std::isfinite(s); });
}

}  // namespace bq::synth
