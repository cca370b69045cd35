// Tiled object templates, .tj (JSON) or, built with FUZZ_TX, .tx (XML): a template's
// object or an error; the object read as a map object never crashes the map reader.
#include "FuzzSupport.h"
#include "engine/level/TiledMap.h"

#ifdef FUZZ_TX
constexpr const char* kPath = "levels/tiled/Fuzz.tx";
#else
constexpr const char* kPath = "levels/tiled/Fuzz.tj";
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string error;
  auto object = engine::ParseTiledTemplate(fuzz::Text(data, size), kPath, error);
  if (!object) {
    fuzz::Require(!error.empty(), "a refused template says why");
    return 0;
  }
  fuzz::Require(object->is_object(), "a template's object is a JSON object");
  (*object)["id"] = 1;
  const nlohmann::json map = {{"width", 10},
                              {"height", 10},
                              {"tilewidth", 64},
                              {"tileheight", 64},
                              {"layers", {{{"type", "objectgroup"}, {"name", "o"}, {"objects", {*object}}}}}};
  std::vector<engine::LevelError> errors;
  (void)engine::ParseTiledMap(map.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                              "levels/grassfield/07.tmj", errors);
  return 0;
}
