#pragma once
// Sound recipes: the text form of every clip the game plays.
// A recipe is either a one-shot (a list of voices) or a music loop (instruments
// played by a step sequencer). docs/SOUND.md describes the text format.

#include <stdexcept>
#include <string>
#include <vector>

namespace bq::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class Curve { Linear, Exp };

/// Attack, decay and release in seconds; sustain as a level 0..1.
struct Adsr {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.08;
};

/// Everything that shapes one sounding note; shared by one-shot voices and
/// sequencer instruments.
struct Tone {
  Wave wave = Wave::Sine;
  double duty = 0.5;  ///< square only: fraction of the period that is high
  Adsr env;
  double volume = 0.8;        ///< linear gain of this voice
  double pan = 0.0;           ///< -1 left .. +1 right (stereo recipes)
  double bendSemis = 0.0;     ///< start this many semitones off the pitch ...
  double bendTime = 0.0;      ///< ... and glide back to it over this many seconds
  double vibratoRate = 0.0;   ///< Hz
  double vibratoDepth = 0.0;  ///< semitones
  double lowpassFrom = 0.0;   ///< Hz, 0 = off
  double lowpassTo = 0.0;     ///< Hz, sweep target over the note (0 = same as from)
  double highpass = 0.0;      ///< Hz, 0 = off
  std::vector<double> arp;    ///< semitone offsets stepped through every arpTime
  double arpTime = 0.0;
  double detuneCents = 0.0;  ///< a second copy of the oscillator this far sharp
};

/// One voice of a one-shot: a tone with a start, a gate length and a pitch path.
struct Voice {
  Tone tone;
  double start = 0.0;       ///< seconds from the clip start
  double duration = 0.1;    ///< gate time in seconds (release follows)
  double freqFrom = 440.0;  ///< Hz
  double freqTo = 0.0;      ///< Hz after the slide, 0 = no slide
  double slideTime = 0.0;   ///< seconds, 0 = over the whole gate
  Curve slideCurve = Curve::Exp;
  int line = 0;  ///< recipe line of the `voice` keyword, for messages
};

struct Instrument {
  std::string name;
  Tone tone;
  double gate = 0.85;     ///< fraction of the held steps before release
  double baseNote = 0.0;  ///< MIDI note played by an `x` step
  int line = 0;
};

/// One sequencer step: the notes that start there, held for `length` steps.
struct StepNote {
  std::vector<double> midi;  ///< chord members (MIDI numbers, may be fractional)
  double velocity = 1.0;
  int length = 1;
};

/// The steps of one instrument, in order; an entry without notes is a rest.
struct Track {
  std::string instrument;
  std::vector<StepNote> steps;  ///< one per step; held steps are rests with length 0
  int line = 0;
};

struct Echo {
  double delay = 0.0;     ///< seconds, 0 = off
  double feedback = 0.0;  ///< 0..0.9
  double mix = 0.0;       ///< wet level
};

struct Recipe {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  double peakDb = -1.5;  ///< the clip is normalised to this peak
  double length = 0.0;   ///< seconds; 0 = until the last release ends
  bool loop = false;     ///< music: tails wrap around so the loop is seamless
  Echo echo;
  std::vector<Voice> voices;
  // Music.
  double tempo = 120.0;  ///< beats per minute
  int stepsPerBeat = 4;
  int loopSteps = 0;  ///< 0 = the longest track
  std::vector<Instrument> instruments;
  std::vector<Track> tracks;
  unsigned seed = 1;  ///< noise generator seed, so renders repeat exactly
};

/// A recipe that cannot be read. what() is "file:line: message".
class RecipeError : public std::runtime_error {
 public:
  RecipeError(const std::string& file, int line, const std::string& message);
  int line() const { return m_line; }
  const std::string& file() const { return m_file; }

 private:
  std::string m_file;
  int m_line;
};

/// Parses recipe text. `file` names the source in error messages.
Recipe ParseRecipe(const std::string& text, const std::string& file);

/// Reads and parses a recipe file; the recipe is named after the file's stem.
Recipe LoadRecipe(const std::string& path);

/// MIDI number of a note name such as "C4", "F#3", "Bb5" (C4 = 60); throws
/// std::invalid_argument for anything else.
double NoteToMidi(const std::string& name);

}  // namespace bq::synth
