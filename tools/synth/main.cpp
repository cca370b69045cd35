// bq_synth: renders sound recipes into Ogg Vorbis (the shipped form) or WAV files.
//   bq_synth <recipe> <out.ogg|out.wav>  one recipe; the extension picks the format
//   bq_synth --out-dir <dir> <recipes..> each recipe into <dir>/<name>.ogg
//   bq_synth --check <recipes..>         parse and render only, print peak levels

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Recipe.h"
#include "Synth.h"
#include "Vorbis.h"
#include "Wav.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: bq_synth <recipe> <out.ogg|out.wav>\n"
               "       bq_synth --out-dir <dir> <recipe>...\n"
               "       bq_synth --check <recipe>...\n");
  return 2;
}

bool One(const std::string& recipePath, const std::string& outPath) {
  using namespace bq::synth;
  try {
    const Recipe r = LoadRecipe(recipePath);
    const Audio a = Render(r);
    if (!AllFinite(a)) {
      std::fprintf(stderr, "%s: rendered samples are not finite\n", recipePath.c_str());
      return false;
    }
    const double seconds = static_cast<double>(a.Frames()) / a.sampleRate;
    if (outPath.empty()) {
      std::printf("%-24s %6.2f s  %d ch  peak %6.2f dBFS\n", r.name.c_str(), seconds, a.channels, PeakDb(a));
      return true;
    }
    const bool ogg = outPath.size() > 4 && outPath.compare(outPath.size() - 4, 4, ".ogg") == 0;
    // The stream serial follows the name, so every file differs and each render repeats.
    uint32_t serial = 2166136261u;
    for (unsigned char ch : r.name) serial = (serial ^ ch) * 16777619u;
    errno = 0;
    const bool written = ogg ? WriteVorbis(a, ShippedQuality(r), outPath, serial) : WriteWav(a, outPath);
    if (!written) {
      std::fprintf(stderr, "%s: cannot write %s: %s\n", recipePath.c_str(), outPath.c_str(),
                   errno ? std::strerror(errno) : "the encoder refused the format");
      return false;
    }
    return true;
  } catch (const RecipeError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return false;
  }
}

std::string Stem(const std::string& path) {
  std::string base = path.substr(path.find_last_of("/\\") + 1);
  return base.substr(0, base.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "--check") {
    bool ok = true;
    for (size_t i = 1; i < args.size(); ++i) ok = One(args[i], "") && ok;
    return ok ? 0 : 1;
  }
  if (args.size() >= 3 && args[0] == "--out-dir") {
    bool ok = true;
    for (size_t i = 2; i < args.size(); ++i) ok = One(args[i], args[1] + "/" + Stem(args[i]) + ".ogg") && ok;
    return ok ? 0 : 1;
  }
  if (args.size() == 2 && args[0].rfind("--", 0) != 0) return One(args[0], args[1]) ? 0 : 1;
  return Usage();
}
