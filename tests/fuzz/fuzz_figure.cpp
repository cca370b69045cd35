// Figure files (skeletal art): a figure or an error naming the file and place; a figure's
// clips can be sampled anywhere.
#include "FuzzSupport.h"
#include "engine/render/FigureData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string error;
  const auto figure = engine::FigureData::Parse(fuzz::Text(data, size), "figures/fuzz.json", &error);
  fuzz::Require(figure != nullptr || !error.empty(), "a refused figure says why");
  return 0;
}
