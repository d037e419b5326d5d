#pragma once
// The file name an output image gets: the input's name, or the rename
// pattern with its placeholders filled, and the output format's extension.
#include <cstdint>
#include <string>
#include <string_view>

#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

struct CalendarDate {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
};

// Today in UTC.
CalendarDate current_utc_date();

// The name relative to the output folder. Never fails; whether the name
// stays inside the folder is the caller's check.
std::string build_output_file_name(std::string_view input_path, const ProcessingSettings& settings,
                                   std::uint64_t index);
std::string build_output_file_name(std::string_view input_path, const ProcessingSettings& settings,
                                   std::uint64_t index, const CalendarDate& today);

}  // namespace vexlo::image
