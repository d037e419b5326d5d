/*
 * Answers the page's intake commands: listing system fonts, reading one image file's details,
 * scanning a folder for images, and opening the native file and folder pickers. Each handler reads
 * its arguments by name from Args, calls into the image or dialog layer and turns the result into
 * OrderedJson. The two folder scans share records() for that last step. Picker calls go through
 * service_call, so a shell failure becomes a CommandError carrying the shell's text.
 */
#include "commands/handlers.hpp"
#include "commands/picker_filters.hpp"
#include "commands/service_call.hpp"
#include "image/intake/folder_scan.hpp"
#include "image/io/file_checks.hpp"
#include "image/ops/fonts.hpp"

namespace vexlo::commands {
namespace {

// Keeps the input order; an empty list gives an empty JSON array, not null.
OrderedJson records(const std::vector<image::ImageFileInfo>& files) {
  OrderedJson out = OrderedJson::array();
  for (const auto& file : files) out.push_back(image::to_json_record(file));
  return out;
}

}  // namespace

OrderedJson get_system_fonts(const CommandContext& context, const Args&) {
  OrderedJson names = OrderedJson::array();
  for (auto& name : image::get_system_fonts(context.app_dir)) names.push_back(std::move(name));
  return names;
}

OrderedJson get_file_metadata(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  // require_file runs before both the metadata read and the image read.
  image::require_file(path);
  const auto size = image::metadata_or_system_error(path).st_size;
  auto info = image::read_image_info(context.app_dir, path);
  // The size from the file system's metadata replaces whatever read_image_info put in info.size.
  info.size = static_cast<std::uint64_t>(size);
  return image::to_json_record(info);
}

OrderedJson get_image_file_info(const CommandContext& context, const Args& args) {
  const auto path = args.required<std::string>("filePath");
  image::require_file(path);
  return image::to_json_record(image::read_image_info(context.app_dir, path));
}

OrderedJson scan_folder_fast(const CommandContext&, const Args& args) {
  return records(image::scan_folder_fast(args.required<std::string>("folderPath")));
}

OrderedJson get_image_files_in_folder(const CommandContext& context, const Args& args) {
  return records(
      image::get_image_files_in_folder(context.app_dir, args.required<std::string>("folderPath")));
}

OrderedJson open_file_dialog(const CommandContext& context, const Args&) {
  const auto picked =
      service_call([&] { return context.dialogs.pick_files(image_picker_filters()); });
  OrderedJson paths = OrderedJson::array();
  // A cancelled picker answers nothing, and that becomes an empty array rather than an error.
  for (const auto& path : picked.value_or(std::vector<std::string>{})) paths.push_back(path);
  return paths;
}

OrderedJson open_folder_dialog(const CommandContext& context, const Args& args) {
  auto start = args.optional<std::string>("defaultPath");
  // An empty default path is treated the same as none, so the picker is given no start folder at
  // all.
  if (start && start->empty()) start.reset();
  const auto picked = service_call([&] { return context.dialogs.pick_folder(start); });
  // Unlike the file picker, cancelling the folder picker is reported as a CommandError.
  if (!picked) throw CommandError("No folder selected");
  return *picked;
}

}  // namespace vexlo::commands
