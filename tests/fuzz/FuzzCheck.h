#pragma once
// Shared by the fuzz targets: each one feeds a reader arbitrary bytes and checks its
// contract (an error or a value, never a crash, never a hang). A broken promise other than
// a crash is reported with `Require`, which aborts so libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Aborts, naming the broken promise, when `ok` is false.
inline void Require(bool ok, const char* promise, std::string_view detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n%.*s\n", promise, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

}  // namespace fuzz
