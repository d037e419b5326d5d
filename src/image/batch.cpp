/*
 * Processes a batch's images one at a time in input order, emitting a progress event before each
 * and keeping one result per image processed. The shared cancel flag, checked before and after
 * each image, or a result reporting a cancel ends the run early, so the results may be fewer than
 * the input paths. An emit that throws ends the whole batch with a Failure.
 */
#include "image/batch.hpp"

#include "core/failure.hpp"
#include "core/run_flags.hpp"
#include "image/path_name.hpp"

namespace vexlo::image {
namespace {

void emit_progress(EventSink& events, const BatchProgress& progress) {
  try {
    events.emit(kBatchProgressEvent, to_json_record(progress));
  } catch (const std::exception& error) {
    throw Failure("Failed to emit progress: " + std::string(error.what()));
  }
}

}  // namespace

OrderedJson to_json_record(const BatchProgress& progress) {
  return write_record(progress, kBatchProgressFields);
}

std::vector<ProcessResult> process_images_batch(const AppDir& app_dir, EventSink& events,
                                                const std::vector<std::string>& input_paths,
                                                const ProcessingSettings& settings) {
  std::vector<ProcessResult> results;
  const std::uint64_t total = input_paths.size();
  for (std::uint64_t i = 0; i < total; ++i) {
    if (is_cancel_requested()) break;
    const std::string& path = input_paths[i];
    // The position counts from 1; a path with no last component shows an empty name.
    emit_progress(events, {i + 1, total, last_component(path).value_or("")});
    results.push_back(process_single_image(app_dir, path, settings, i));
    const auto& message = results.back().errorMessage;
    // The pipeline reports a cancel it met between steps with this word.
    if (message && message->find("cancelled") != std::string::npos) break;
    if (is_cancel_requested()) break;
  }
  return results;
}

}  // namespace vexlo::image
