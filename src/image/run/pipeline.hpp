#pragma once
// One input image into one output file, by the settings of a run.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/app_dir.hpp"
#include "core/json.hpp"
#include "core/record.hpp"
#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

struct ProcessResult {
  bool success = false;
  std::string originalPath;
  std::string outputPath;
  std::optional<std::string> errorMessage;
};

inline constexpr std::array<RecordField<ProcessResult>, 4> kProcessResultFields{{
    field<&ProcessResult::success>("success"),
    field<&ProcessResult::originalPath>("originalPath"),
    field<&ProcessResult::outputPath>("outputPath"),
    field<&ProcessResult::errorMessage>("errorMessage"),
}};

OrderedJson to_json_record(const ProcessResult& result);

inline constexpr std::string_view kProcessingCancelledMessage = "Processing cancelled";

// Reads, prepares, strips, resizes, marks, names and writes one image,
// testing the cancel flag between the steps. Without an index the image takes
// the next value of the batch counter. Never throws: every failure is a
// result with its message.
ProcessResult process_single_image(const AppDir& app_dir, const std::string& input_path,
                                   const ProcessingSettings& settings,
                                   std::optional<std::uint64_t> index);

}  // namespace vexlo::image
