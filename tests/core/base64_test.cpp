#include "core/base64.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

TEST(Base64, EncodesStandardPaddedForm) {
  using namespace std::string_literals;
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // Bytes above 0x7f and NUL: no sign extension, "+" and "/" from the standard alphabet.
      {"\xfb\xff\xbf"s, "+/+/"},
      {"\x00\x00\x00\xff"s, "AAAA/w=="},
      {"\xff\xd8\xff\xe0"s, "/9j/4A=="},
  };
  for (const auto& c : cases) EXPECT_EQ(base64_encode(c.bytes), c.text) << c.text;
}

}  // namespace
}  // namespace vexlo
