#pragma once
// The per-image pipeline in two halves, so a run can prepare images ahead of
// placing them: `prepare_image` reads, transforms and encodes in memory and
// writes nothing; `place_prepared_image` puts the file into the output folder.
// One straight after the other they are `process_single_image`.
#include <cstdint>
#include <optional>
#include <string>

#include "core/app_dir.hpp"
#include "image/ops/processing_settings.hpp"
#include "image/run/pipeline.hpp"

namespace vexlo::image {

struct EncodedOutput {
  std::string target;  // the output path before the next-free-name rule
  std::string bytes;   // the whole output file
};

struct PreparedImage {
  std::string input_path;
  std::optional<std::string> failure;  // the result's message when a step failed
  EncodedOutput output;                // set when nothing failed
};

// Every step up to and including the encoding, with the cancel points between
// them. Never throws.
PreparedImage prepare_image(const AppDir& app_dir, const std::string& input_path,
                            const ProcessingSettings& settings, std::uint64_t index);

// The result of the image: its failure, or the file placed under the target's
// name (or the next free one when overwriting is off). Never throws.
ProcessResult place_prepared_image(PreparedImage prepared, const ProcessingSettings& settings);

}  // namespace vexlo::image
