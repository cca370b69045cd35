/*
 * Turns the line-based text of a sound recipe into a Recipe, or throws a RecipeError that names
 * the file and line. Parser::Run splits each line into words and hands it to Statement, which
 * picks the handler by the block that is open. Steps and patterns are expanded as they are read,
 * so a pattern must stand above its first use; instruments are matched to tracks only in Finish,
 * so they may come later. LoadRecipe adds reading from disk and naming the recipe after its file.
 */
#include "Recipe.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace bq::synth {

// The message reads `file:line: message`, while file and line are also kept apart.
RecipeError::RecipeError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), m_file(file), m_line(line) {}

// Returns the MIDI number, with C4 = 60: A4 is 12 * (4 + 1) + 9 = 69. Throws std::invalid_argument
// for anything else, since it knows no line number; Parser::Note adds that.
double NoteToMidi(const std::string& name) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) throw std::invalid_argument("not a note: " + name);
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("not a note: " + name);
  int semis = kSemis[letter - 'A'];
  size_t i = 1;
  // Accidentals may repeat, and only a lower-case `b` after the letter is a flat: `bb4` is B flat,
  // 11 - 1 + 60 = 70. They may cross the octave, so B#4 equals C5, 72.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semis += name[i] == '#' ? 1 : -1;
    ++i;
  }
  int octave = 0;
  const char* first = name.data() + i;
  const char* last = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(first, last, octave);
  // The octave must be present and use up the rest of the name, so `C#` and `C4x` both fail.
  if (ec != std::errc() || ptr != last || first == last || octave < -1 || octave > 9)
    throw std::invalid_argument("not a note: " + name);
  return 12.0 * (octave + 1) + semis;
}

namespace {

// Reads one recipe; knows the current line so every complaint can point at it.
class Parser {
 public:
  Parser(const std::string& text, const std::string& file) : m_in(text), m_file(file) {}

  // Good for one call: it consumes the stream and moves the recipe out.
  Recipe Run() {
    std::string raw;
    while (std::getline(m_in, raw)) {
      // Counted before blank and comment lines are skipped, so errors point at the line an editor
      // shows.
      ++m_line;
      Tokenise(raw);
      // Statement and the key handlers read m_tok[0] unchecked, so an empty line must stop here.
      if (m_tok.empty()) continue;
      Statement();
    }
    if (m_block != Block::None) Fail("block opened on line " + std::to_string(m_blockLine) + " has no `end`");
    Finish();
    return std::move(m_recipe);
  }

 private:
  // Blocks do not nest: `voice` or `instrument` inside an open block ends up as an unknown key.
  enum class Block { None, Voice, Instrument };

  // Reports the line being read. Being noreturn, it lets callers such as Note end without a return
  // value.
  [[noreturn]] void Fail(const std::string& message) const { throw RecipeError(m_file, m_line, message); }

  void Tokenise(const std::string& raw) {
    m_tok.clear();
    // A comment starts with a word that begins with `#`, so sharps like F#4 survive.
    std::istringstream words(raw);
    std::string w;
    // Splitting on whitespace also drops the `\r` of Windows line ends.
    while (words >> w) {
      if (w[0] == '#') break;
      m_tok.push_back(w);
    }
  }

  // Reads word i as a number within lo .. hi, both included; word 0 is the key, so values start at
  // 1. The whole word must be numeric, so `0.5s` fails. from_chars accepts `inf` and `nan`, hence
  // the isfinite test.
  double Num(size_t i, double lo, double hi) const {
    if (i >= m_tok.size()) Fail("`" + m_tok[0] + "` needs more values");
    double v = 0;
    const std::string& s = m_tok[i];
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v))
      Fail("`" + s + "` is not a number");
    if (v < lo || v > hi) {
      std::ostringstream m;
      m << "`" << m_tok[0] << "` value " << s << " is outside " << lo << " .. " << hi;
      Fail(m.str());
    }
    return v;
  }

  // Checks the number of values, the key not counted. Handlers call it before Num so that surplus
  // words are reported instead of ignored.
  void Arity(size_t lo, size_t hi) const {
    size_t n = m_tok.size() - 1;
    if (n < lo || n > hi) {
      std::ostringstream m;
      m << "`" << m_tok[0] << "` takes ";
      if (lo == hi)
        m << lo;
      else
        m << lo << " to " << hi;
      m << " value" << (hi == 1 ? "" : "s") << ", got " << n;
      Fail(m.str());
    }
  }

  // Keys of the open block's own kind are tried before the shared tone keys; `note`, for one, sets
  // a frequency in a voice but a base note in an instrument. Top-level keys are reached only with
  // no block open.
  void Statement() {
    const std::string& key = m_tok[0];
    if (key == "end") {
      if (m_block == Block::None) Fail("`end` without an open block");
      m_block = Block::None;
      return;
    }
    if (m_block == Block::Voice && VoiceKey()) return;
    if (m_block == Block::Instrument && InstrumentKey()) return;
    if (m_block != Block::None) {
      // The last voice or instrument is the open one, since none can be added before `end`.
      if (ToneKey(m_block == Block::Voice ? m_recipe.voices.back().tone : m_recipe.instruments.back().tone))
        return;
      Fail("unknown key `" + key + "` inside a " + (m_block == Block::Voice ? "voice" : "instrument") +
           " block");
    }
    TopKey();
  }

  void TopKey() {
    const std::string& key = m_tok[0];
    Recipe& r = m_recipe;
    if (key == "channels") {
      Arity(1, 1);
      r.channels = static_cast<int>(Num(1, 1, 2));
    } else if (key == "rate") {
      Arity(1, 1);
      r.sampleRate = static_cast<int>(Num(1, 8000, 96000));
    } else if (key == "peak") {
      Arity(1, 1);
      r.peakDb = Num(1, -40, -0.1);
    } else if (key == "length") {
      Arity(1, 1);
      r.length = Num(1, 0.01, 120);
    } else if (key == "seed") {
      Arity(1, 1);
      // The upper bound of 4e9 stays below 2^32, so the cast fits a 32-bit unsigned.
      r.seed = static_cast<unsigned>(Num(1, 1, 4e9));
    } else if (key == "loop") {
      Arity(1, 1);
      if (m_tok[1] != "on" && m_tok[1] != "off") Fail("`loop` is `on` or `off`");
      r.loop = m_tok[1] == "on";
      // Remembers that the recipe chose for itself, so Finish does not override a `loop off`.
      m_loopSet = true;
    } else if (key == "echo") {
      Arity(2, 3);
      r.echo.delay = Num(1, 0.01, 2);
      r.echo.feedback = Num(2, 0, 0.9);
      // The key is word 0, so a third value exists only when there are more than three words.
      r.echo.mix = m_tok.size() > 3 ? Num(3, 0, 1) : 0.5;
    } else if (key == "tempo") {
      Arity(1, 1);
      r.tempo = Num(1, 30, 300);
    } else if (key == "steps_per_beat") {
      Arity(1, 1);
      r.stepsPerBeat = static_cast<int>(Num(1, 1, 8));
    } else if (key == "loop_steps") {
      Arity(1, 1);
      r.loopSteps = static_cast<int>(Num(1, 1, 4096));
    } else if (key == "voice") {
      Arity(0, 0);
      r.voices.emplace_back();
      r.voices.back().line = m_line;
      Open(Block::Voice);
    } else if (key == "instrument") {
      Arity(1, 1);
      // Tracks find their instrument by name, so names must be unique.
      for (const auto& ins : r.instruments)
        if (ins.name == m_tok[1]) Fail("instrument `" + m_tok[1] + "` is defined twice");
      r.instruments.emplace_back();
      r.instruments.back().name = m_tok[1];
      r.instruments.back().line = m_line;
      Open(Block::Instrument);
    } else if (key == "pattern") {
      if (m_tok.size() < 3) Fail("`pattern` needs a name and at least one step");
      if (m_patterns.count(m_tok[1])) Fail("pattern `" + m_tok[1] + "` is defined twice");
      // `x` steps stay -1 in the stored pattern, so instruments sharing it each get their own base
      // note in Finish.
      m_patterns[m_tok[1]] = Steps(2);
    } else if (key == "track") {
      if (m_tok.size() < 3) Fail("`track` needs an instrument and patterns (or `:` and steps)");
      Track* t = nullptr;
      // Further `track` lines for the same instrument extend its track: two lines of 8 steps make
      // 16. Errors then cite the first of them.
      for (auto& existing : r.tracks)
        if (existing.instrument == m_tok[1]) t = &existing;
      if (!t) {
        r.tracks.push_back(Track{m_tok[1], {}, m_line});
        t = &r.tracks.back();
      }
      if (m_tok[2] == ":") {
        auto steps = Steps(3);
        t->steps.insert(t->steps.end(), steps.begin(), steps.end());
      } else {
        for (size_t i = 2; i < m_tok.size(); ++i) {
          auto it = m_patterns.find(m_tok[i]);
          if (it == m_patterns.end())
            Fail("unknown pattern `" + m_tok[i] + "` (define it above its first use)");
          // Steps are copied in, one pattern after the other. A hold cannot reach back across the
          // join, because Steps parses each pattern on its own.
          t->steps.insert(t->steps.end(), it->second.begin(), it->second.end());
        }
      }
    } else
      Fail("unknown key `" + key + "`");
  }

  void Open(Block b) {
    m_block = b;
    m_blockLine = m_line;
  }

  // Returns false for a key that is not a voice's own, which lets Statement try ToneKey.
  bool VoiceKey() {
    Voice& v = m_recipe.voices.back();
    const std::string& key = m_tok[0];
    if (key == "start") {
      Arity(1, 1);
      v.start = Num(1, 0, 60);
    } else if (key == "dur") {
      Arity(1, 1);
      v.duration = Num(1, 0.001, 60);
    } else if (key == "freq") {
      Arity(1, 4);
      v.freqFrom = Num(1, 1, 30000);
      // `freq 200 800 0.5 exp` slides from 200 to 800 Hz in 0.5 s. A missing target becomes 0,
      // which the allowed range of 1 .. 30000 keeps distinct from any written one.
      v.freqTo = m_tok.size() > 2 ? Num(2, 1, 30000) : 0.0;
      v.slideTime = m_tok.size() > 3 ? Num(3, 0, 60) : 0.0;
      if (m_tok.size() > 4) {
        if (m_tok[4] == "lin")
          v.slideCurve = Curve::Linear;
        else if (m_tok[4] == "exp")
          v.slideCurve = Curve::Exp;
        else
          Fail("slide curve is `lin` or `exp`, not `" + m_tok[4] + "`");
      }
    } else if (key == "note") {
      Arity(1, 1);
      // Sets the same field as `freq`, so the later line wins; a slide target given before it
      // stays.
      v.freqFrom = MidiToHz(Note(m_tok[1]));
    } else
      return false;
    return true;
  }

  // Same contract as VoiceKey: false passes the key on to ToneKey.
  bool InstrumentKey() {
    Instrument& ins = m_recipe.instruments.back();
    const std::string& key = m_tok[0];
    if (key == "gate") {
      Arity(1, 1);
      ins.gate = Num(1, 0.05, 1);
    } else if (key == "note") {
      Arity(1, 1);
      ins.baseNote = Note(m_tok[1]);
    } else
      return false;
    return true;
  }

  // Handles the keys that voices and instruments share, writing to whichever tone Statement passes
  // in. False means the key is unknown here too.
  bool ToneKey(Tone& t) {
    const std::string& key = m_tok[0];
    if (key == "wave") {
      Arity(1, 2);
      static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                         {"square", Wave::Square},
                                                         {"saw", Wave::Saw},
                                                         {"triangle", Wave::Triangle},
                                                         {"noise", Wave::Noise}};
      auto it = kWaves.find(m_tok[1]);
      if (it == kWaves.end()) Fail("unknown wave `" + m_tok[1] + "` (sine, square, saw, triangle, noise)");
      t.wave = it->second;
      if (m_tok.size() > 2) t.duty = Num(2, 0.05, 0.95);
    } else if (key == "adsr") {
      Arity(4, 4);
      // Attack, decay and release are times up to 10; the third value, sustain, is a level from 0
      // to 1. Braces evaluate in order, so the first bad value is the one reported.
      t.env = Adsr{Num(1, 0, 10), Num(2, 0, 10), Num(3, 0, 1), Num(4, 0, 10)};
    } else if (key == "vol") {
      Arity(1, 1);
      t.volume = Num(1, 0, 4);
    } else if (key == "pan") {
      Arity(1, 1);
      t.pan = Num(1, -1, 1);
    } else if (key == "bend") {
      Arity(2, 2);
      t.bendSemis = Num(1, -48, 48);
      t.bendTime = Num(2, 0.001, 10);
    } else if (key == "vibrato") {
      Arity(2, 2);
      t.vibratoRate = Num(1, 0, 30);
      t.vibratoDepth = Num(2, 0, 12);
    } else if (key == "lowpass") {
      Arity(1, 2);
      t.lowpassFrom = Num(1, 20, 20000);
      // 0 marks a missing second cutoff, as no written value can be below 20.
      t.lowpassTo = m_tok.size() > 2 ? Num(2, 20, 20000) : 0.0;
    } else if (key == "highpass") {
      Arity(1, 1);
      t.highpass = Num(1, 10, 20000);
    } else if (key == "arp") {
      // Any number of offsets may follow, so there is no upper limit for Arity to check.
      if (m_tok.size() < 3) Fail("`arp` needs a step time and at least one offset");
      t.arpTime = Num(1, 0.005, 5);
      // A second `arp` line replaces the first instead of adding to it.
      t.arp.clear();
      for (size_t i = 2; i < m_tok.size(); ++i) t.arp.push_back(Num(i, -48, 48));
    } else if (key == "detune") {
      Arity(1, 1);
      t.detuneCents = Num(1, -100, 100);
    } else
      return false;
    return true;
  }

  // Turns NoteToMidi's exception into a RecipeError carrying the current line.
  double Note(const std::string& s) const {
    try {
      return NoteToMidi(s);
    } catch (const std::invalid_argument&) {
      Fail("`" + s + "` is not a note (use names like C4, F#3, Bb5)");
    }
  }

  // Equal temperament around A4: 69 gives 440 Hz, and 12 more, 81, gives 880.
  static double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

  // Step tokens: `.` rest, `-` hold, `x` the instrument's base note, note names,
  // chords joined by `+`, an optional `@velocity`; `|` is only a visual bar line.
  std::vector<StepNote> Steps(size_t from) const {
    // Gets exactly one entry per step, holds included, because Finish takes the entry count as the
    // track's length in steps.
    std::vector<StepNote> out;
    // An index rather than a pointer, because push_back may move the entries.
    long held = -1;  // index of the note a `-` would lengthen
    for (size_t i = from; i < m_tok.size(); ++i) {
      std::string s = m_tok[i];
      // Leaves `held` alone, so a note can be held across a bar line.
      if (s == "|") continue;
      if (s == "-") {
        if (held < 0) Fail("`-` holds a note, but no note comes before it");
        out[static_cast<size_t>(held)].length += 1;
        // An empty entry of length 0 keeps the hold's place in the count: `C4 - -` lengthens C4 by
        // 2 and still yields three entries.
        out.push_back(StepNote{{}, 1.0, 0});
        continue;
      }
      if (s == ".") {
        out.push_back(StepNote{{}, 1.0, 1});
        // After a rest there is nothing to lengthen, so a following `-` is an error.
        held = -1;
        continue;
      }
      StepNote n;
      size_t at = s.find('@');
      if (at != std::string::npos) {
        std::string v = s.substr(at + 1);
        double vel = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), vel);
        if (ec != std::errc() || ptr != v.data() + v.size() || vel < 0 || vel > 2)
          Fail("velocity in `" + s + "` must be a number 0 .. 2");
        n.velocity = vel;
        s = s.substr(0, at);
      }
      size_t pos = 0;
      // Each part between `+` signs is a note; an empty one, as in `C4+`, is refused by Note.
      while (true) {
        size_t plus = s.find('+', pos);
        std::string part = s.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
        n.midi.push_back(part == "x" ? -1.0 : Note(part));  // -1: base note, filled in later
        if (plus == std::string::npos) break;
        pos = plus + 1;
      }
      out.push_back(n);
      held = static_cast<long>(out.size()) - 1;
    }
    return out;
  }

  // Checks and defaults that need the whole recipe. Errors about one track cite that track's line,
  // the others the last line read.
  void Finish() {
    Recipe& r = m_recipe;
    for (auto& t : r.tracks) {
      const Instrument* ins = nullptr;
      for (const auto& i : r.instruments)
        if (i.name == t.instrument) ins = &i;
      if (!ins) throw RecipeError(m_file, t.line, "track plays unknown instrument `" + t.instrument + "`");
      // Replaces the -1 of each `x` with the instrument's base note, or 60 (C4) if none above 0 is
      // set.
      for (auto& s : t.steps)
        for (auto& m : s.midi)
          if (m < 0) m = ins->baseNote > 0 ? ins->baseNote : 60.0;
    }
    if (!r.tracks.empty() && !r.voices.empty())
      throw RecipeError(m_file, m_line, "a recipe has voices or tracks, not both");
    if (r.tracks.empty() && r.voices.empty())
      throw RecipeError(m_file, m_line, "recipe makes no sound: no voice and no track");
    // The `length` key accepts nothing below 0.01, so 0 or less means it was not given.
    if (r.tracks.empty() && r.loop && r.length <= 0)
      throw RecipeError(m_file, m_line, "a looping recipe without tracks needs a `length`");
    if (!r.tracks.empty()) {
      int longest = 0;
      for (const auto& t : r.tracks) longest = std::max(longest, static_cast<int>(t.steps.size()));
      // 0 means no `loop_steps` line, since the key starts at 1; the longest track then sets the
      // loop.
      if (r.loopSteps == 0) r.loopSteps = longest;
      for (const auto& t : r.tracks) {
        int n = static_cast<int>(t.steps.size());
        // Each track must fit the loop a whole number of times: in 8 steps, 4 fit twice, while 3
        // leave 2 over and 16 are too long. The test for 0 comes first to keep the modulo from
        // dividing by zero.
        if (n == 0 || r.loopSteps % n != 0)
          throw RecipeError(m_file, t.line,
                            "track `" + t.instrument + "` has " + std::to_string(n) +
                                " steps, which does not divide the loop of " + std::to_string(r.loopSteps) +
                                " steps");
      }
      // Recipes with tracks loop unless told otherwise.
      if (!m_loopSet) r.loop = true;
    }
  }

  std::istringstream m_in;
  std::string m_file;
  int m_line = 0;
  // Words of the current line, refilled for each one; handlers' references to the key last only
  // that long.
  std::vector<std::string> m_tok;
  Block m_block = Block::None;
  int m_blockLine = 0;
  bool m_loopSet = false;
  // Lives only as long as the parser; tracks hold copies of the steps.
  std::map<std::string, std::vector<StepNote>> m_patterns;
  Recipe m_recipe;
};

}  // namespace

// `file` is only a label for error messages; nothing is opened here.
Recipe ParseRecipe(const std::string& text, const std::string& file) { return Parser(text, file).Run(); }

Recipe LoadRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path, 0, "cannot open the recipe");
  std::ostringstream all;
  all << in.rdbuf();
  Recipe r = ParseRecipe(all.str(), path);
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  // The name ends at the first dot: `sfx/coin.v2.txt` becomes `coin`.
  std::string stem = path.substr(path.find_last_of("/\\") + 1);
  r.name = stem.substr(0, stem.find('.'));
  return r;
}

}  // namespace bq::synth
