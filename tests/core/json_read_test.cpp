/*
 * Checks the typed readers of parsed JSON. Each reader returns the value when it fits its type and
 * otherwise throws ReadError, whose text names the kind and value found and the type expected.
 * cause_of turns a reader and a JSON text into that message, or "(accepted)", so the cases compare
 * plain strings.
 */
#include "core/json_read.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A plain function pointer is taken, so the captureless lambdas below convert to it. Only
// ReadError is caught here.
std::string cause_of(void (*read)(const Json&), const char* json_text) {
  try {
    read(Json::parse(json_text));
  } catch (const ReadError& error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(JsonRead, RefusalsNameTheGivenValueByKind) {
  using Reader = void (*)(const Json&);
  const Reader u32 = [](const Json& v) { read_u32(v); };
  const Reader u8 = [](const Json& v) { read_u8(v); };
  const Reader u16 = [](const Json& v) { read_u16(v); };
  const Reader i64 = [](const Json& v) { read_i64(v); };
  const Reader f64 = [](const Json& v) { read_f64(v); };
  const Reader boolean = [](const Json& v) { read_bool(v); };
  const Reader text = [](const Json& v) { read_string(v); };
  const Reader list = [](const Json& v) { read_string_list(v); };
  const struct {
    Reader read;
    const char* json;
    const char* cause;
  } cases[] = {
      {u32, "null", "invalid type: null, expected u32"},
      {u32, "1920.0", "invalid type: floating point `1920.0`, expected u32"},
      {u32, "-1", "invalid value: integer `-1`, expected u32"},
      {u32, "4294967296", "invalid value: integer `4294967296`, expected u32"},
      {u32, "1e3", "invalid type: floating point `1000.0`, expected u32"},
      {u32, "18446744073709551616",
       "invalid type: floating point `1.8446744073709552e19`, expected u32"},
      {u8, "256", "invalid value: integer `256`, expected u8"},
      {u8, "85.5", "invalid type: floating point `85.5`, expected u8"},
      {u8, "\"85\"", "invalid type: string \"85\", expected u8"},
      {u16, "65536", "invalid value: integer `65536`, expected u16"},
      {i64, "9223372036854775808", "invalid value: integer `9223372036854775808`, expected i64"},
      {f64, "\"72\"", "invalid type: string \"72\", expected f64"},
      {boolean, "0", "invalid type: integer `0`, expected a boolean"},
      {boolean, "\"true\"", "invalid type: string \"true\", expected a boolean"},
      {text, "null", "invalid type: null, expected a string"},
      {text, "false", "invalid type: boolean `false`, expected a string"},
      {text, "[1]", "invalid type: sequence, expected a string"},
      {text, "{}", "invalid type: map, expected a string"},
      {list, "\"a\"", "invalid type: string \"a\", expected a sequence"},
      {list, "[\"a\", 1]", "invalid type: integer `1`, expected a string"},
      {u8, R"("q\"b\\c\n\u0001")", R"(invalid type: string "q\"b\\c\n\u{1}", expected u8)"},
  };
  for (const auto& c : cases) EXPECT_EQ(cause_of(c.read, c.json), c.cause) << c.json;
}

// Bounds are inclusive, so 4294967295, 255 and INT64_MIN are accepted. read_f32 turns 1e39 into
// infinity instead of refusing it, and "" is a valid string.
TEST(JsonRead, AcceptsValuesWithinTheirType) {
  EXPECT_EQ(read_u32(Json::parse("4294967295")), 4294967295u);
  EXPECT_EQ(read_u32(Json::parse("0")), 0u);
  EXPECT_EQ(read_u8(Json::parse("255")), 255);
  EXPECT_EQ(read_i64(Json::parse("-9223372036854775808")), INT64_MIN);
  EXPECT_EQ(read_f64(Json::parse("72")), 72.0);
  EXPECT_EQ(read_f32(Json::parse("0.7")), 0.7f);
  EXPECT_TRUE(std::isinf(read_f32(Json::parse("1e39"))));
  EXPECT_EQ(read_string(Json::parse("\"\"")), "");
}

}  // namespace
}  // namespace vexlo
