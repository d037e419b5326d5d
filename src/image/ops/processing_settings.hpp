/*
 * Holds every option of one processing run as a plain struct and pairs each member with its JSON
 * key in kProcessingSettingsFields. read_record and write_record walk that table to convert, and
 * the read_json specialisation below routes generic JSON reads of the struct through it. Adding an
 * option means adding the member, its table entry in the same position, and raising the array's
 * count.
 */
#pragma once
// The 26 options of one processing run, in declaration order (the order of
// the JSON keys, of the array form, of missing-field reports and of a
// preset's stored rows).
#include <array>
#include <cstdint>
#include <string>

#include "core/json.hpp"
#include "core/record.hpp"

namespace vexlo::image {

// Default-constructed, every flag is false, every number zero and every string empty.
struct ProcessingSettings {
  bool resize_enabled = false;
  std::string resize_preset;
  // The target box in pixels for fit, fill and stretch.
  std::uint32_t resize_width = 0;
  std::uint32_t resize_height = 0;
  // "stretch" or "fill"; any other value fits.
  std::string resize_mode;
  // Exact, case-sensitive filter names; unknown ones give Lanczos.
  std::string resize_filter;
  double dpi = 0;
  bool watermark_enabled = false;
  // "image" or "text"; anything else draws nothing.
  std::string watermark_type;
  std::string watermark_text;
  std::string watermark_font_family;
  // Also the margin around the text canvas; a non-positive or non-finite size gives an empty
  // canvas.
  float watermark_font_size = 0;
  std::string watermark_color;
  // "top-right", "bottom-left", "bottom-right" or "center"; any other value places the mark
  // top-left.
  std::string watermark_position;
  // A factor in the settings of a run, a percentage in a stored preset.
  float watermark_opacity = 0;
  // Degrees counter-clockwise; only values above zero rotate.
  float watermark_rotation = 0;
  std::string watermark_image_path;
  std::string output_format;
  std::uint8_t output_quality = 0;
  std::string output_folder;
  bool remove_exif = false;
  bool rename_enabled = false;
  std::string rename_pattern;
  bool overwrite_existing = false;
  bool open_output_folder_after_process = false;
  bool clear_list_after_process = false;
};

// Each entry binds a member pointer to its key; the count 26 has to match the entries.
inline constexpr std::array<RecordField<ProcessingSettings>, 26> kProcessingSettingsFields{{
    field<&ProcessingSettings::resize_enabled>("resize_enabled"),
    field<&ProcessingSettings::resize_preset>("resize_preset"),
    field<&ProcessingSettings::resize_width>("resize_width"),
    field<&ProcessingSettings::resize_height>("resize_height"),
    field<&ProcessingSettings::resize_mode>("resize_mode"),
    field<&ProcessingSettings::resize_filter>("resize_filter"),
    field<&ProcessingSettings::dpi>("dpi"),
    field<&ProcessingSettings::watermark_enabled>("watermark_enabled"),
    field<&ProcessingSettings::watermark_type>("watermark_type"),
    field<&ProcessingSettings::watermark_text>("watermark_text"),
    field<&ProcessingSettings::watermark_font_family>("watermark_font_family"),
    field<&ProcessingSettings::watermark_font_size>("watermark_font_size"),
    field<&ProcessingSettings::watermark_color>("watermark_color"),
    field<&ProcessingSettings::watermark_position>("watermark_position"),
    field<&ProcessingSettings::watermark_opacity>("watermark_opacity"),
    field<&ProcessingSettings::watermark_rotation>("watermark_rotation"),
    field<&ProcessingSettings::watermark_image_path>("watermark_image_path"),
    field<&ProcessingSettings::output_format>("output_format"),
    field<&ProcessingSettings::output_quality>("output_quality"),
    field<&ProcessingSettings::output_folder>("output_folder"),
    field<&ProcessingSettings::remove_exif>("remove_exif"),
    field<&ProcessingSettings::rename_enabled>("rename_enabled"),
    field<&ProcessingSettings::rename_pattern>("rename_pattern"),
    field<&ProcessingSettings::overwrite_existing>("overwrite_existing"),
    field<&ProcessingSettings::open_output_folder_after_process>(
        "open_output_folder_after_process"),
    field<&ProcessingSettings::clear_list_after_process>("clear_list_after_process"),
}};

// Throws ReadError with the cause text.
ProcessingSettings deserialize_processing_settings(const Json& value);

OrderedJson to_json_record(const ProcessingSettings& settings);

}  // namespace vexlo::image

namespace vexlo {
// Lets generic read_json calls build the struct through the field table.
template <>
inline image::ProcessingSettings read_json<image::ProcessingSettings>(const Json& value) {
  return image::deserialize_processing_settings(value);
}
}  // namespace vexlo
