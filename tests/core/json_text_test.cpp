/*
 * Checks how values become JSON text. Doubles use their shortest form, floats made by
 * json_from_float keep their own shortest digits, non-finite values become null, and OrderedJson
 * objects keep insertion order.
 */
#include "core/json_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vexlo {
namespace {

TEST(JsonText, DoublesUseShortestFormWithFractionOnWholeValues) {
  const std::pair<double, const char*> cases[] = {
      {72.0, "72.0"},
      {0.7, "0.7"},
      {-45.0, "-45.0"},
      {0.0, "0.0"},
      {1e21, "1e21"},
      {1e16, "1e16"},
      {1e15, "1000000000000000.0"},
      {1.5e-7, "1.5e-7"},
      {0.0001, "0.0001"},
      {123.456, "123.456"},
      {1.8446744073709552e19, "1.8446744073709552e19"},
  };
  // Whole values up to 1e15 print all digits plus ".0". From 1e16 up, an exponent is written
  // instead, with no ".0".
  for (const auto& [value, text] : cases) EXPECT_EQ(format_double(value), text) << text;
}

TEST(JsonText, SinglePrecisionFieldsKeepTheirShortText) {
  // Widened to double, 33.3f would need many more digits; json_from_float keeps the float's own
  // short text.
  EXPECT_EQ(to_json_text(json_from_float(33.3f)), "33.3");
  EXPECT_EQ(to_json_text(json_from_float(0.7f)), "0.7");
  EXPECT_EQ(to_json_text(json_from_float(70.0f)), "70.0");
  EXPECT_EQ(to_json_text(json_from_float(std::numeric_limits<float>::infinity())), "null");
}

TEST(JsonText, RecordsKeepFieldOrderAndNonFiniteBecomesNull) {
  OrderedJson record = OrderedJson::object();
  record["zeta"] = 1;
  record["alpha"] = std::numeric_limits<double>::quiet_NaN();
  record["mid"] = OrderedJson::array({72.0, "a\"b\n", true, nullptr});
  EXPECT_EQ(to_json_text(record), R"({"zeta":1,"alpha":null,"mid":[72.0,"a\"b\n",true,null]})");
}

}  // namespace
}  // namespace vexlo
