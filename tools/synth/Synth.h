#pragma once
// Turns a parsed recipe into samples: oscillators, envelopes, pitch paths,
// filters, echo and the step sequencer.

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace bq::synth {

/// Rendered sound: interleaved float samples in -1..1.
struct Audio {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

/// One period of a periodic wave; `phase` is in [0, 1). Sine, triangle and saw
/// start at 0 and rise; square is +1 for the first `duty` of the period.
double Oscillator(Wave wave, double phase, double duty = 0.5);

/// Envelope level `t` seconds after note-on for a note whose gate is open for
/// `gate` seconds: linear attack to 1, linear decay to sustain, linear release
/// from wherever the level stood when the gate closed.
double EnvelopeAt(const Adsr& env, double t, double gate);

/// Frequency in Hz of a (possibly fractional) MIDI note; A4 = 69 = 440 Hz.
double MidiToHz(double midi);

/// Renders the recipe, normalised to its peak. Loops come out exactly one loop
/// long with every tail folded back onto the start.
Audio Render(const Recipe& recipe);

/// Largest absolute sample in dBFS (-inf for silence).
double PeakDb(const Audio& audio);

/// True when every sample is a finite number.
bool AllFinite(const Audio& audio);

}  // namespace bq::synth
