#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vexlo::upload {

// A PNG file of a square 8-bit grey-scale picture (colour type 0, no
// interlacing, the encoder's default compression and filters).
// Throws Failure "Failed to encode PNG: {cause}".
std::string encode_grey_png(const std::vector<std::uint8_t>& pixels, std::uint32_t side);

}  // namespace vexlo::upload
