// A remote-configuration answer from the server: values or nothing, never a crash.
#include "FuzzSupport.h"
#include "engine/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string why;
  const auto values = engine::HttpRemoteConfig::ParseBody(fuzz::Text(data, size), &why);
  fuzz::Require(values.has_value() || !why.empty(), "a refused answer says why");
  return 0;
}
