// The checksum of saves and of the art cache's file names: the standard CRC-32 values.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Crc32.h"

namespace {

// Compares checksums of short inputs with fixed values, then alters single bytes of a 1 MiB input
// to show that the middle and the end both count.
struct Vector {
  std::string bytes;
  std::uint32_t crc;
};

TEST(Crc32, MatchesTheStandardCheckValues) {
  const Vector cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {std::string("\x00\xff\x00\xff", 4), 0xB2DE047Cu},
  };
  for (const Vector& v : cases) EXPECT_EQ(engine::Crc32(v.bytes), v.crc) << '"' << v.bytes << '"';
}

TEST(Crc32, ReadsEveryByteOfALongInput) {
  std::string big(1 << 20, 'x');
  const std::uint32_t whole = engine::Crc32(big);
  big[big.size() / 2] = 'y';
  EXPECT_NE(engine::Crc32(big), whole);
  big.back() = 'y';
  // The middle byte is put back, so only the last byte differs from the first input.
  big[big.size() / 2] = 'x';
  EXPECT_NE(engine::Crc32(big), whole);
}

}  // namespace
