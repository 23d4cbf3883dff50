#pragma once
// Small real PNG images for the report tests, made without an image library.
#include <cstdint>
#include <string>

namespace caldon::testing {

// A PNG image of w by h pixels (8-bit RGB, stored uncompressed): a colour gradient with a
// diagonal line, so that two images of different sizes or seeds differ in their bytes.
std::string MakePng(int width, int height, std::uint8_t seed = 0);

} // namespace caldon::testing
