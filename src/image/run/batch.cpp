#include "image/run/batch.hpp"

#include <optional>

#include "core/failure.hpp"
#include "core/run_flags.hpp"
#include "image/io/path_name.hpp"
#include "image/magick/library_threads.hpp"
#include "image/magick/magick_env.hpp"
#include "image/run/batch_bounds.hpp"
#include "image/run/pipeline_stages.hpp"
#include "image/run/prepare_ahead.hpp"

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
  if (total == 0 || is_cancel_requested()) return results;

  // Images are read, transformed and encoded ahead on other threads; each is
  // placed, announced and listed here, in input order, so the page and the
  // output folder see what a one-at-a-time run gives.
  const BatchBounds bounds = batch_bounds(app_dir, input_paths.size());
  std::optional<LibraryThreadShare> library_threads;
  if (!imagemagick_missing()) library_threads.emplace(bounds.library_threads);
  const auto prepare = [&](std::size_t i) {
    // After a cancel, images not yet started are not begun: none of them
    // will be placed.
    if (is_cancel_requested()) {
      return PreparedImage{input_paths[i], std::string(kProcessingCancelledMessage), {}};
    }
    return prepare_image(app_dir, input_paths[i], settings, i);
  };
  PrepareAhead ahead(input_paths.size(), bounds, prepare,
                     [&](std::size_t i) { return working_set_estimate(input_paths[i]); });

  for (std::uint64_t i = 0; i < total; ++i) {
    if (is_cancel_requested()) break;
    const std::string& path = input_paths[i];
    emit_progress(events, {i + 1, total, last_component(path).value_or("")});
    PreparedImage prepared = ahead.take(i);
    // Work that met a cancel ahead of its turn, when the flag has been
    // cleared since, is done again as its turn would have done it.
    if (prepared.failure == kProcessingCancelledMessage && !is_cancel_requested()) {
      prepared = prepare(i);
    }
    // The image's last cancel point, met at its turn: work done ahead must
    // not place a file after the user cancelled.
    if (!prepared.failure && is_cancel_requested()) {
      prepared = {path, std::string(kProcessingCancelledMessage), {}};
    }
    results.push_back(place_prepared_image(std::move(prepared), settings));
    const auto& message = results.back().errorMessage;
    // The pipeline reports a cancel it met between steps with this word.
    if (message && message->find("cancelled") != std::string::npos) break;
    if (is_cancel_requested()) break;
  }
  return results;
}

}  // namespace vexlo::image
