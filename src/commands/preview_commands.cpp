/*
 * Produces image previews and thumbnails for the page and reads files as base64. Of these, only
 * generate_thumbnail_file reaches the database. It does so through the callback it hands to the
 * image layer, which fetches or creates the stored thumbnail name for the path.
 */
#include "commands/handlers.hpp"
#include "core/base64.hpp"
#include "core/file_bytes.hpp"
#include "image/intake/preview.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/intake/thumbnail_cache.hpp"
#include "image/ops/processing_settings.hpp"
#include "store/database.hpp"

namespace vexlo::commands {

OrderedJson generate_preview_image(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  const auto settings = args.required<image::ProcessingSettings>("settings");
  return image::generate_preview_image(context.app_dir, path, settings);
}

OrderedJson generate_thumbnail_file(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  const auto size = args.required<std::uint64_t>("size");
  // The name lookup is passed as a callback rather than done here, so the database is opened only
  // if generate_thumbnail_file invokes it.
  return image::generate_thumbnail_file(context.app_dir, path, size, [&] {
    return store::with_ready_database(context.app_dir,
                                      "Failed to get thumbnail name: ", [&](store::Database& db) {
                                        return store::fetch_or_create_thumbnail_name(db, path);
                                      });
  });
}

OrderedJson generate_thumbnail_base64(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  const auto size = args.required<std::uint64_t>("maxSize");
  return base64_encode(image::generate_thumbnail_blob(context.app_dir, path, size));
}

OrderedJson read_file_as_base64(const CommandContext&, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  std::string bytes;
  // Any read failure becomes a CommandError carrying the system's message after a fixed prefix.
  if (const auto error = read_file_bytes(path, bytes)) {
    throw CommandError("Failed to read file: " + error.message());
  }
  return base64_encode(bytes);
}

}  // namespace vexlo::commands
