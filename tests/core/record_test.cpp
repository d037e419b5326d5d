#include "core/record.hpp"

#include <gtest/gtest.h>

namespace vexlo {
namespace {

// A small record with every kind of field a real record uses.
struct Sample {
  bool enabled = false;
  std::uint32_t width = 0;
  double dpi = 0;
  float opacity = 0;
  std::string name;
  std::optional<std::string> note;
};

constexpr std::array<RecordField<Sample>, 6> kSampleFields{{
    field<&Sample::enabled>("enabled"),
    field<&Sample::width>("width"),
    field<&Sample::dpi>("dpi"),
    field<&Sample::opacity>("opacity"),
    field<&Sample::name>("name"),
    field<&Sample::note>("note"),
}};

std::string cause_of(const char* json_text) {
  try {
    read_record(Json::parse(json_text), "Sample", kSampleFields);
  } catch (const ReadError& error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(Record, ReadsTheObjectFormIgnoringUnknownKeys) {
  const Sample s = read_record(
      Json::parse(R"({"name":"x","dpi":72,"width":5,"opacity":1,"enabled":true,"extra":{}})"),
      "Sample", kSampleFields);
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.width, 5u);
  EXPECT_EQ(s.dpi, 72.0);
  EXPECT_EQ(s.opacity, 1.0f);
  EXPECT_EQ(s.name, "x");
  EXPECT_FALSE(s.note.has_value());
}

TEST(Record, ReportsTheFirstFaultInReadingOrder) {
  const struct {
    const char* json;
    const char* cause;
  } cases[] = {
      // Keys are visited in byte order: dpi before width, whatever the text order.
      {R"({"width":-1,"dpi":"x","enabled":true})", R"(invalid type: string "x", expected f64)"},
      // A bad value comes before any missing field.
      {R"({"width":1.5})", "invalid type: floating point `1.5`, expected u32"},
      // Missing fields in declaration order; optional fields may be absent or null.
      {R"({"name":"n","note":null})", "missing field `enabled`"},
      {R"({"enabled":true,"width":1,"opacity":1,"name":"n"})", "missing field `dpi`"},
      // A key differing in case does not count.
      {R"({"enabled":true,"width":1,"DPI":1,"opacity":1,"name":"n"})", "missing field `dpi`"},
      {"null", "invalid type: null, expected struct Sample"},
      {"\"s\"", R"(invalid type: string "s", expected struct Sample)"},
      {"[]", "invalid length 0, expected struct Sample with 6 elements"},
      {R"([true,1,72,1,"n"])", "invalid length 5, expected struct Sample with 6 elements"},
      {R"([true,1,72,1,"n",null,0])", "invalid length 7, expected fewer elements in array"},
      {R"([true,-2,72,1,"n"])", "invalid value: integer `-2`, expected u32"},
  };
  for (const auto& c : cases) EXPECT_EQ(cause_of(c.json), c.cause) << c.json;
}

TEST(Record, ArrayFormReadsLikeTheObjectAndWritingKeepsDeclarationOrder) {
  const Sample s =
      read_record(Json::parse(R"([true,7,72,33.3,"n","hi"])"), "Sample", kSampleFields);
  EXPECT_EQ(to_json_text(write_record(s, kSampleFields)),
            R"({"enabled":true,"width":7,"dpi":72.0,"opacity":33.3,"name":"n","note":"hi"})");
}

}  // namespace
}  // namespace vexlo
