#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vexlo {
namespace {

TEST(Utf8, ReplacesInvalidSequences) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain.jpg", "plain.jpg"},
      {"\xE5\x86\x99\xF0\x9F\x93\xB7.jpg", "\xE5\x86\x99\xF0\x9F\x93\xB7.jpg"},
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xE5\x86", "\xEF\xBF\xBD"},                              // cut short
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_valid_utf8(c.in), c.out);
}

TEST(Utf8, TellsWellFormedTextFromEveryKindOfFault) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain.jpg", true},
      {"\xC3\xA9\xE5\x86\x99\xF0\x9F\x93\xB7", true},  // two, three and four bytes
      {"\xF4\x8F\xBF\xBF", true},                      // U+10FFFF
      {"\xED\x9F\xBF", true},                          // U+D7FF, just below the surrogates
      {"\xFF", false},
      {"\x80", false},              // continuation without a lead
      {"\xC0\xAF", false},          // overlong two bytes
      {"\xC1\xBF", false},          // overlong two bytes
      {"\xE0\x9F\xBF", false},      // overlong three bytes
      {"\xF0\x8F\xBF\xBF", false},  // overlong four bytes
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE5\x86", false},  // cut short
      {"a\xC3", false},     // cut short at the end
      {"\xC3\x28", false},  // a continuation that is not one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << testing::PrintToString(c.text);
    // Replacing changes exactly the text that is not well formed.
    EXPECT_EQ(to_valid_utf8(c.text) == c.text, c.valid) << testing::PrintToString(c.text);
    EXPECT_TRUE(is_valid_utf8(to_valid_utf8(c.text))) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace vexlo
