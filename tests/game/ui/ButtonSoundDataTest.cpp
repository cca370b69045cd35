// Every button in the shipped interface templates clicks audibly: through an AudioButton
// (which follows the player's sound switch) or an engine click sound that names a clip the
// sound recipes actually build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/DataPath.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Judges each object that has a components array by itself, then descends into all its values, so
// buttons nested at any depth are found. The sound must sit on the same object as its Button.
void FindSilentButtons(const json& node, const fs::path& file, std::vector<std::string>& silent) {
  if (node.is_object()) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
      bool button = false, audio = false;
      for (const json& c : *comps) {
        const std::string type = c.value("type", "");
        if (type == "Button") {
          button = true;
          const json fields = c.value("fields", json::object());
          const std::string clip = fields.value("clickSound", "");
          // A clip counts only if its recipe is there: "tap" needs sound/tap.recipe under the data
          // root.
          if (!clip.empty()) audio = fs::exists(engine::DataRoot() / "sound" / (clip + ".recipe"));
        }
        audio |= type == "AudioButton";
      }
      // The object is reported by its name, else by its id, else as "?".
      if (button && !audio)
        silent.push_back(file.string() + ": " + node.value("name", node.value("id", "?")));
    }
    for (const auto& [key, value] : node.items()) FindSilentButtons(value, file, silent);
  } else if (node.is_array()) {
    for (const json& v : node) FindSilentButtons(v, file, silent);
  }
}

TEST(ButtonSounds, EveryShippedButtonClicksWithASoundThatExists) {
  std::vector<std::string> silent;
  int files = 0;
  for (const char* folder : {"templates/ui", "templates/play"}) {
    for (const auto& entry : fs::recursive_directory_iterator(engine::DataRoot() / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      // With exceptions turned off, broken JSON comes back as a discarded value, so the assertion
      // can name the file.
      const json doc = json::parse(in, nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path();
      FindSilentButtons(doc, fs::relative(entry.path(), engine::DataRoot()), silent);
      ++files;
    }
  }
  // Without this, folders holding no templates would pass with nothing checked.
  ASSERT_GT(files, 0) << "no templates found under " << engine::DataRoot();
  // Collects every silent button first, so one run lists them all.
  std::string list;
  for (const auto& s : silent) list += "\n  " + s;
  EXPECT_TRUE(silent.empty()) << "buttons without a click sound:" << list;
}

}  // namespace
