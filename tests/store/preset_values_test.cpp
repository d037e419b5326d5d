/*
 * Tests the text form in which preset settings are kept as key/value rows. It covers booleans
 * written as the exact words, the seeded default rows, and agreement between encode_settings and
 * each field's JSON writer in the field table. It also checks that decode_settings falls back to
 * the default for any missing or unreadable text. Records are compared through the JSON text that
 * write_record produces for them.
 */
#include "store/preset_values.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/json_text.hpp"

namespace vexlo::store {
namespace {

TEST(PresetValues, WritesBooleansAsWords) {
  EXPECT_EQ(encode_bool(true), "true");
  EXPECT_EQ(encode_bool(false), "false");
}

TEST(PresetValues, ReadsBooleansOnlyFromTheExactWords) {
  EXPECT_EQ(decode_bool("true"), true);
  EXPECT_EQ(decode_bool("false"), false);
  // Other case, surrounding whitespace, digits and empty text are all refused, so only the exact
  // lowercase words decode.
  for (const char* text : {"TRUE", "1", "yes", "", " true", "False", "0"}) {
    EXPECT_EQ(decode_bool(text), std::nullopt) << text;
  }
}

TEST(PresetValues, SeededDefaultsAreTheTableOfThePart) {
  const auto rows = encode_settings(default_preset_settings());
  // The whole vector is compared, so a reordered, renamed or added member fails the test.
  // watermark_image_path is the one default stored as empty text.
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
  // Every member gets a value unlike its default, and the floats have fractions such as 13.5 and
  // -16.75, so number formatting is actually exercised.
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
    // String fields are expected unquoted; every other value is expected as its JSON text.
    std::string expected = written.is_string() ? written.get<std::string>() : to_json_text(written);
    // A whole float is expected without its trailing ".0", so 72.0 becomes "72", which matches the
    // seeded dpi row.
    if (written.is_number_float() && expected.ends_with(".0")) expected.resize(expected.size() - 2);
    EXPECT_EQ(rows[i].second, expected) << field.key;
  }
  // And decoding the texts gives the record back.
  std::map<std::string, std::string> values(rows.begin(), rows.end());
  // The map built from the encoded rows must decode to a record whose JSON text equals that of the
  // record it came from.
  const auto back = decode_settings(values);
  EXPECT_EQ(to_json_text(write_record(back, image::kProcessingSettingsFields)),
            to_json_text(write_record(s, image::kProcessingSettingsFields)));
}

TEST(PresetValues, MissingOrUnreadableValuesTakeTheirDefaults) {
  // An empty map gives exactly the default preset.
  const auto none = decode_settings({});
  EXPECT_EQ(
      to_json_text(write_record(none, image::kProcessingSettingsFields)),
      to_json_text(write_record(default_preset_settings(), image::kProcessingSettingsFields)));

  // Each entry tests one reading rule against a known default. Unknown keys are ignored, and so is
  // a key that differs only in case.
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
  // Each boolean text would flip its default if it were accepted, so an unchanged value shows the
  // text was refused.
  EXPECT_TRUE(odd.resize_enabled);
  EXPECT_TRUE(odd.open_output_folder_after_process);
  EXPECT_FALSE(odd.watermark_enabled);
  EXPECT_FALSE(odd.clear_list_after_process);
  // "800.0" is not read as an integer and width stays 1920, while "+720" is accepted with its
  // sign. The quality 256 does not fit its u8 and falls back to 85.
  EXPECT_EQ(odd.resize_width, 1920u);
  EXPECT_EQ(odd.resize_height, 720u);
  EXPECT_EQ(odd.output_quality, 85);
  EXPECT_EQ(odd.dpi, 72.0);
  EXPECT_EQ(odd.watermark_rotation, 0.0f);
  // "1e40" is beyond float range, yet it is read and becomes infinity instead of the default.
  EXPECT_TRUE(std::isinf(odd.watermark_font_size));
  EXPECT_EQ(odd.watermark_text, "");
  EXPECT_EQ(odd.resize_mode, "fit");
}

}  // namespace
}  // namespace vexlo::store
