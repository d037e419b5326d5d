#include "store/preset_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>

#include "core/json_text.hpp"

namespace vexlo::store {
namespace {

TEST(PresetValues, WritesNumbersAsTheShortestPlainDecimal) {
  EXPECT_EQ(encode_double(72.0), "72");
  EXPECT_EQ(encode_double(300.5), "300.5");
  EXPECT_EQ(encode_double(1e21), "1000000000000000000000");
  EXPECT_EQ(encode_double(1e-7), "0.0000001");
  EXPECT_EQ(encode_double(-2.5), "-2.5");
  EXPECT_EQ(encode_double(0.0), "0");
  EXPECT_EQ(encode_double(-0.0), "-0");
  EXPECT_EQ(encode_double(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(encode_double(123456789012.0), "123456789012");
  EXPECT_EQ(encode_float(24.0f), "24");
  EXPECT_EQ(encode_float(70.0f), "70");
  EXPECT_EQ(encode_float(0.7f), "0.7");
  EXPECT_EQ(encode_float(33.3f), "33.3");
  EXPECT_EQ(encode_float(24.5f), "24.5");
  EXPECT_EQ(encode_float(-45.0f), "-45");
  EXPECT_EQ(encode_float(-0.0f), "-0");
  EXPECT_EQ(encode_float(1e-7f), "0.0000001");
  EXPECT_EQ(encode_float(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(encode_float(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(encode_float(3.4028235e38f), "340282350000000000000000000000000000000");
  EXPECT_EQ(encode_unsigned(0), "0");
  EXPECT_EQ(encode_unsigned(4294967295u), "4294967295");
  EXPECT_EQ(encode_bool(true), "true");
  EXPECT_EQ(encode_bool(false), "false");
}

TEST(PresetValues, ReadsBooleansOnlyFromTheExactWords) {
  EXPECT_EQ(decode_bool("true"), true);
  EXPECT_EQ(decode_bool("false"), false);
  for (const char* text : {"TRUE", "1", "yes", "", " true", "False", "0"}) {
    EXPECT_EQ(decode_bool(text), std::nullopt) << text;
  }
}

TEST(PresetValues, ReadsUnsignedIntegersStrictly) {
  EXPECT_EQ(decode_unsigned("800", 4294967295u), 800u);
  EXPECT_EQ(decode_unsigned("+800", 4294967295u), 800u);
  EXPECT_EQ(decode_unsigned("0800", 4294967295u), 800u);
  EXPECT_EQ(decode_unsigned("0", 4294967295u), 0u);
  EXPECT_EQ(decode_unsigned("4294967295", 4294967295u), 4294967295u);
  EXPECT_EQ(decode_unsigned("255", 255), 255u);
  for (const char* text : {"4294967296", "99999999999", "99999999999999999999999", "800.0", "-800",
                           " 800", "800 ", "800px", "", "+", "-0", "8e2", "0x10"}) {
    EXPECT_EQ(decode_unsigned(text, 4294967295u), std::nullopt) << text;
  }
  for (const char* text : {"256", "90.5", "-1", "1000"}) {
    EXPECT_EQ(decode_unsigned(text, 255), std::nullopt) << text;
  }
}

TEST(PresetValues, ReadsTheDecimalFloatingPointForm) {
  const struct {
    const char* text;
    double value;
  } good[] = {
      {"300", 300.0}, {"3e2", 300.0},    {"3E2", 300.0},   {"1e+2", 100.0}, {"+72", 72.0},
      {"-45", -45.0}, {"0.5", 0.5},      {".5", 0.5},      {"5.", 5.0},     {"1e-2", 0.01},
      {"0", 0.0},     {"0000.000", 0.0}, {"72.25", 72.25},
  };
  for (const auto& c : good) {
    EXPECT_EQ(decode_double(c.text), c.value) << c.text;
    EXPECT_EQ(decode_float(c.text), static_cast<float>(c.value)) << c.text;
  }
  for (const char* text : {"", " 72", "72 ", "72dpi", "abc", "1,5", "1e", "1e+", ".", "+", "-",
                           "e5", "0x10", "nan(1)", "in", "infinit", "1..2", "--1", "+-1"}) {
    EXPECT_EQ(decode_double(text), std::nullopt) << text;
    EXPECT_EQ(decode_float(text), std::nullopt) << text;
  }
}

TEST(PresetValues, ReadsInfinityNanAndValuesBeyondTheRange) {
  for (const char* text : {"inf", "INF", "Infinity", "+infinity", "1e40", "1e400", "3.5e38"}) {
    const auto f = decode_float(text);
    ASSERT_TRUE(f.has_value()) << text;
    EXPECT_TRUE(std::isinf(*f) && *f > 0) << text;
  }
  for (const char* text : {"-inf", "-INFINITY", "-1e40"}) {
    const auto f = decode_float(text);
    ASSERT_TRUE(f.has_value()) << text;
    EXPECT_TRUE(std::isinf(*f) && *f < 0) << text;
  }
  EXPECT_TRUE(std::isinf(*decode_double("1e400")));
  EXPECT_FALSE(std::isinf(*decode_double("1e40")));
  for (const char* text : {"nan", "NaN", "NAN", "-nan"}) {
    EXPECT_TRUE(std::isnan(*decode_float(text))) << text;
    EXPECT_TRUE(std::isnan(*decode_double(text))) << text;
  }
  EXPECT_EQ(decode_float("1e-50"), 0.0f);
  EXPECT_EQ(decode_double("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(*decode_float("-1e-50")));
  // Just above the largest single-precision value, still nearer to it.
  EXPECT_EQ(decode_float("3.40282355e38"), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isinf(*decode_float("3.4028236e38")));
  // Correct rounding straight to single precision.
  EXPECT_EQ(decode_float("0.7"), 0.7f);
  EXPECT_EQ(decode_float("33.3"), 33.3f);
}

TEST(PresetValues, EveryFiniteValueReadsBackUnchanged) {
  std::mt19937_64 random(42);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isfinite(d)) continue;
    const auto back = decode_double(encode_double(d));
    ASSERT_TRUE(back.has_value()) << encode_double(d);
    EXPECT_EQ(std::memcmp(&*back, &d, sizeof d), 0) << encode_double(d);

    const auto fbits = static_cast<std::uint32_t>(bits);
    float f;
    std::memcpy(&f, &fbits, sizeof f);
    if (!std::isfinite(f)) continue;
    const auto fback = decode_float(encode_float(f));
    ASSERT_TRUE(fback.has_value()) << encode_float(f);
    EXPECT_EQ(std::memcmp(&*fback, &f, sizeof f), 0) << encode_float(f);
  }
  for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                  std::numeric_limits<float>::lowest(), -0.0f}) {
    const auto back = decode_float(encode_float(f));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(std::memcmp(&*back, &f, sizeof f), 0) << encode_float(f);
  }
  for (double d : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::min(), 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(decode_double(encode_double(d)), d) << encode_double(d);
  }
}

TEST(PresetValues, SeededDefaultsAreTheTableOfThePart) {
  const auto rows = encode_settings(default_preset_settings());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"resize_enabled", "true"},
      {"resize_preset", "custom"},
      {"resize_width", "1920"},
      {"resize_height", "1080"},
      {"resize_mode", "fit"},
      {"resize_filter", "Lanczos"},
      {"dpi", "72"},
      {"watermark_enabled", "false"},
      {"watermark_type", "text"},
      {"watermark_text", "COPYRIGHT"},
      {"watermark_font_family", "Arial"},
      {"watermark_font_size", "24"},
      {"watermark_color", "#FFFFFF"},
      {"watermark_position", "bottom-right"},
      {"watermark_opacity", "70"},
      {"watermark_rotation", "0"},
      {"watermark_image_path", ""},
      {"output_format", "jpg"},
      {"output_quality", "85"},
      {"output_folder", "./output"},
      {"remove_exif", "false"},
      {"rename_enabled", "false"},
      {"rename_pattern", "{original_name}"},
      {"overwrite_existing", "false"},
      {"open_output_folder_after_process", "true"},
      {"clear_list_after_process", "false"},
  };
  EXPECT_EQ(rows, expected);
}

// The members are visited in the order of the settings record's field
// table: each encoded text agrees with what that field writes as JSON.
TEST(PresetValues, MembersAndFieldTableAgreeOnOrder) {
  image::ProcessingSettings s;
  s.resize_enabled = true;
  s.resize_preset = "preset";
  s.resize_width = 11;
  s.resize_height = 12;
  s.resize_mode = "mode";
  s.resize_filter = "filter";
  s.dpi = 13.5;
  s.watermark_enabled = false;
  s.watermark_type = "type";
  s.watermark_text = "text";
  s.watermark_font_family = "family";
  s.watermark_font_size = 14.25f;
  s.watermark_color = "color";
  s.watermark_position = "position";
  s.watermark_opacity = 15.5f;
  s.watermark_rotation = -16.75f;
  s.watermark_image_path = "path";
  s.output_format = "format";
  s.output_quality = 17;
  s.output_folder = "folder";
  s.remove_exif = true;
  s.rename_enabled = false;
  s.rename_pattern = "pattern";
  s.overwrite_existing = true;
  s.open_output_folder_after_process = false;
  s.clear_list_after_process = true;
  const auto rows = encode_settings(s);
  ASSERT_EQ(rows.size(), image::kProcessingSettingsFields.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& field = image::kProcessingSettingsFields[i];
    EXPECT_EQ(rows[i].first, field.key);
    const OrderedJson written = field.write(s);
    std::string expected = written.is_string() ? written.get<std::string>() : to_json_text(written);
    if (written.is_number_float() && expected.ends_with(".0")) expected.resize(expected.size() - 2);
    EXPECT_EQ(rows[i].second, expected) << field.key;
  }
  // And decoding the texts gives the record back.
  std::map<std::string, std::string> values(rows.begin(), rows.end());
  const auto back = decode_settings(values);
  EXPECT_EQ(to_json_text(write_record(back, image::kProcessingSettingsFields)),
            to_json_text(write_record(s, image::kProcessingSettingsFields)));
}

TEST(PresetValues, MissingOrUnreadableValuesTakeTheirDefaults) {
  const auto none = decode_settings({});
  EXPECT_EQ(
      to_json_text(write_record(none, image::kProcessingSettingsFields)),
      to_json_text(write_record(default_preset_settings(), image::kProcessingSettingsFields)));

  const auto odd = decode_settings({
      {"resize_enabled", "TRUE"},
      {"open_output_folder_after_process", "0"},
      {"watermark_enabled", "yes"},
      {"clear_list_after_process", "1"},
      {"resize_width", "800.0"},
      {"resize_height", "+720"},
      {"output_quality", "256"},
      {"dpi", "300dpi"},
      {"watermark_rotation", "x"},
      {"watermark_font_size", "1e40"},
      {"watermark_text", ""},
      {"Resize_Mode", "fill"},
      {"unknown", "1"},
  });
  EXPECT_TRUE(odd.resize_enabled);
  EXPECT_TRUE(odd.open_output_folder_after_process);
  EXPECT_FALSE(odd.watermark_enabled);
  EXPECT_FALSE(odd.clear_list_after_process);
  EXPECT_EQ(odd.resize_width, 1920u);
  EXPECT_EQ(odd.resize_height, 720u);
  EXPECT_EQ(odd.output_quality, 85);
  EXPECT_EQ(odd.dpi, 72.0);
  EXPECT_EQ(odd.watermark_rotation, 0.0f);
  EXPECT_TRUE(std::isinf(odd.watermark_font_size));
  EXPECT_EQ(odd.watermark_text, "");
  EXPECT_EQ(odd.resize_mode, "fit");
}

}  // namespace
}  // namespace vexlo::store
