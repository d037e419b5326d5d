/*
 * Checks that deserialize_processing_settings reads the 26 settings either from a JSON object or
 * from a positional array. When input fails, it throws a ReadError whose text names the type found
 * and the type expected. When several fields are bad, the error from the field earliest in
 * declaration order is the one reported. to_json_record writes fields in declaration order, which
 * is what lets a written record be turned into an array and read back. The last test runs the
 * command-line program and checks that the argument key and command name come before the cause.
 */
#include "image/ops/processing_settings.hpp"

#include <gtest/gtest.h>

#include "support/command_runner.hpp"

namespace vexlo::image {
namespace {

// All 26 fields are valid. A font size of 33.3 and a dpi of 72 are also used to check how floats
// are written back.
Json valid_settings() {
  return Json::parse(R"({
    "resize_enabled": true, "resize_preset": "custom", "resize_width": 1920,
    "resize_height": 1080, "resize_mode": "fit", "resize_filter": "Lanczos", "dpi": 72,
    "watermark_enabled": false, "watermark_type": "text", "watermark_text": "",
    "watermark_font_family": "Arial", "watermark_font_size": 33.3, "watermark_color": "#ffffff",
    "watermark_position": "bottom-right", "watermark_opacity": 0.7, "watermark_rotation": -45,
    "watermark_image_path": "", "output_format": "jpg", "output_quality": 85,
    "output_folder": "/out", "remove_exif": true, "rename_enabled": false,
    "rename_pattern": "{filename}", "overwrite_existing": false,
    "open_output_folder_after_process": false, "clear_list_after_process": false})");
}

// Returns the error text, or "(accepted)", so each case is a plain string comparison. Only
// ReadError is caught.
std::string cause_of(const Json& value) {
  try {
    deserialize_processing_settings(value);
  } catch (const ReadError& error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(ProcessingSettings, RefusesInReadingOrder) {
  // A discarded Json value marks a key to erase; any other value replaces the key's value.
  const auto with = [](std::initializer_list<std::pair<const char*, Json>> changes) {
    Json v = valid_settings();
    for (const auto& [key, value] : changes) {
      if (value.is_discarded()) {
        v.erase(key);
      } else {
        v[key] = value;
      }
    }
    return v;
  };
  const Json gone = Json(Json::value_t::discarded);
  const struct {
    Json value;
    const char* cause;
  } cases[] = {
      {with({{"resize_width", 1920.0}}), "invalid type: floating point `1920.0`, expected u32"},
      {with({{"output_quality", 300}, {"dpi", "72"}}),
       R"(invalid type: string "72", expected f64)"},
      {with({{"dpi", gone}, {"watermark_text", gone}}), "missing field `dpi`"},
      {with({{"watermark_text", gone}, {"dpi", "x"}}), R"(invalid type: string "x", expected f64)"},
      {with({{"remove_exif", 0}}), "invalid type: integer `0`, expected a boolean"},
      {with({{"rename_pattern", nullptr}}), "invalid type: null, expected a string"},
      {with({{"dpi", gone}, {"DPI", 72}}), "missing field `dpi`"},
      {Json(nullptr), "invalid type: null, expected struct ProcessingSettings"},
      {Json(true), "invalid type: boolean `true`, expected struct ProcessingSettings"},
      {Json::array(), "invalid length 0, expected struct ProcessingSettings with 26 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(cause_of(c.value), c.cause) << c.value.dump();
}

TEST(ProcessingSettings, ArrayFormAndWritingFollowDeclarationOrder) {
  const ProcessingSettings from_object = deserialize_processing_settings(valid_settings());
  const OrderedJson written = to_json_record(from_object);
  Json array = Json::array();
  // Each value is copied in written order, building the positional form of the same record.
  for (const auto& [key, value] : written.items()) array.push_back(Json::parse(value.dump()));
  ASSERT_EQ(array.size(), 26u);
  EXPECT_EQ(to_json_record(deserialize_processing_settings(array)), written);
  EXPECT_EQ(written.begin().key(), "resize_enabled");
  // Floats are written in their shortest form, and whole floats keep ".0", as in 72 becoming
  // "72.0".
  EXPECT_EQ(to_json_text(written["watermark_font_size"]), "33.3");
  EXPECT_EQ(to_json_text(written["dpi"]), "72.0");

  Json short_array = array;
  short_array.erase(25);
  EXPECT_EQ(cause_of(short_array),
            "invalid length 25, expected struct ProcessingSettings with 26 elements");
  array.push_back(1);
  // A 27th element is refused with a different message from a short array.
  EXPECT_EQ(cause_of(array), "invalid length 27, expected fewer elements in array");
}

TEST(ProcessingSettings, ACommandReportsItsKeyAndCause) {
  Json settings = valid_settings();
  settings.erase("dpi");
  const Json args{{"inputPaths", Json::array()}, {"settings", settings}};
  // Runs the program itself; the expected error arrives on stderr, ending in a newline.
  const auto result = test::run_vexlo_cmd({"process_images_batch", args.dump()});
  EXPECT_EQ(result.err,
            "invalid args `settings` for command `process_images_batch`: missing field `dpi`\n");
}

}  // namespace
}  // namespace vexlo::image
