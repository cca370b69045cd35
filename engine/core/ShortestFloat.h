#pragma once
/// The shortest decimal text of a float that reads back as the same float ("0.1" for 0.1f,
/// not "0.10000000149011612"), as the double it reads as. Written with `%.*g` at growing
/// precision, so it needs no floating-point `std::to_chars` (the web build's standard
/// library has none).

#include <string>

namespace engine {

/// The fewest significant digits (at most 9) that read back as `f`, in `%g` form; "0" for a
/// value that is not finite.
std::string ShortestFloatText(float f);

/// `ShortestFloatText(f)` read as a double (0.1f -> 0.1); 0 for a value that is not finite.
double ShortestFloat(float f);

}  // namespace engine
