// Sound recipes: a recipe or a RecipeError naming file and line, never another exception;
// a short recipe renders to finite samples.
#include <cmath>

#include "FuzzCheck.h"
#include "Recipe.h"
#include "Synth.h"

namespace {
// Rendering is checked on clips up to this long, so one input stays well under a second.
constexpr double kRenderSeconds = 2.0;

double Seconds(const bq::synth::Recipe& r) {
  double end = r.length;
  for (const auto& v : r.voices) end = std::max(end, v.start + v.duration + v.tone.env.release);
  const double step = 60.0 / (r.tempo * r.stepsPerBeat);
  for (const auto& t : r.tracks) end = std::max(end, step * static_cast<double>(t.steps.size() + 8));
  return end + r.echo.delay * 8;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bq::synth::Recipe recipe;
  try {
    recipe = bq::synth::ParseRecipe(std::string(fuzz::Text(data, size)), "fuzz.recipe");
  } catch (const bq::synth::RecipeError& e) {
    fuzz::Require(e.line() >= 0 && std::string(e.what()).find("fuzz.recipe") == 0, "errors name the file",
                  e.what());
    return 0;
  }
  if (Seconds(recipe) * recipe.sampleRate > kRenderSeconds * 44100.0 || recipe.voices.size() > 64) return 0;
  const bq::synth::Audio audio = bq::synth::Render(recipe);
  fuzz::Require(bq::synth::AllFinite(audio), "a rendered clip is finite");
  return 0;
}
