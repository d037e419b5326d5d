#pragma once
// Batch runs: many images, placed one after another in input order (their
// work may run ahead on several cores), with one progress event before each
// and a stop when the user cancels.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app_dir.hpp"
#include "core/event_sink.hpp"
#include "core/record.hpp"
#include "image/run/pipeline.hpp"

namespace vexlo::image {

inline constexpr std::string_view kBatchProgressEvent = "batch-progress";

struct BatchProgress {
  std::uint64_t current = 0;  // 1-based
  std::uint64_t total = 0;
  std::string current_file;
};

inline constexpr std::array<RecordField<BatchProgress>, 3> kBatchProgressFields{{
    field<&BatchProgress::current>("current"),
    field<&BatchProgress::total>("total"),
    field<&BatchProgress::current_file>("current_file"),
}};

OrderedJson to_json_record(const BatchProgress& progress);

// One result per processed image, in input order; fewer than the paths when
// the run was cancelled. Each image's index is its position, so the batch
// counter is left alone. Throws Failure("Failed to emit progress: ...") when
// an event cannot be sent.
std::vector<ProcessResult> process_images_batch(const AppDir& app_dir, EventSink& events,
                                                const std::vector<std::string>& input_paths,
                                                const ProcessingSettings& settings);

}  // namespace vexlo::image
