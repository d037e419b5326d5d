/*
 * Handles the page's saved settings: storing, fetching, listing and deleting named setting
 * details, plus the single legacy ProcessingSettings record. Each handler parses its arguments
 * before opening the database. It then runs one store call inside store::with_ready_database with
 * its own error prefix. Lookups that find nothing answer JSON null.
 */
#include "commands/handlers.hpp"
#include "image/ops/processing_settings.hpp"
#include "store/database.hpp"
#include "store/presets.hpp"

namespace vexlo::commands {

OrderedJson save_setting(const CommandContext& context, const Args& args) {
  const auto setting = args.required<store::SettingDetail>("setting");
  return store::with_ready_database(
      context.app_dir, "Failed to save setting: ", [&](store::Database& db) -> OrderedJson {
        // The store's return value becomes the answer.
        return store::save_setting(db, setting);
      });
}

OrderedJson get_setting_detail(const CommandContext& context, const Args& args) {
  const auto id = args.required<std::int64_t>("settingId");
  return store::with_ready_database(
      context.app_dir, "Failed to get setting detail: ", [&](store::Database& db) -> OrderedJson {
        const auto detail = store::load_setting_detail(db, id);
        // A missing id answers null rather than an error.
        if (!detail) return nullptr;
        return store::to_json_record(*detail);
      });
}

OrderedJson get_settings_overview(const CommandContext& context, const Args&) {
  return store::with_ready_database(context.app_dir,
                                    "Failed to get settings overview: ", [](store::Database& db) {
                                      OrderedJson out = OrderedJson::array();
                                      for (const auto& entry : store::get_settings_overview(db)) {
                                        out.push_back(store::to_json_record(entry));
                                      }
                                      return out;
                                    });
}

OrderedJson delete_setting(const CommandContext& context, const Args& args) {
  const auto id = args.required<std::int64_t>("settingId");
  return store::with_ready_database(
      context.app_dir, "Failed to delete setting: ", [&](store::Database& db) -> OrderedJson {
        store::delete_setting(db, id);
        return nullptr;
      });
}

OrderedJson get_processing_settings(const CommandContext& context, const Args&) {
  return store::with_ready_database(
      context.app_dir, "Failed to get settings: ", [](store::Database& db) -> OrderedJson {
        const auto settings = store::load_legacy_processing_settings(db);
        if (!settings) return nullptr;
        // Written with write_record and kProcessingSettingsFields rather than to_json_record, so
        // the answer uses the ProcessingSettings field list; when no settings are stored the
        // answer is null.
        return write_record(*settings, image::kProcessingSettingsFields);
      });
}

OrderedJson save_processing_settings(const CommandContext& context, const Args& args) {
  const auto settings = args.required<image::ProcessingSettings>("settings");
  return store::with_ready_database(
      context.app_dir, "Failed to save settings: ", [&](store::Database& db) -> OrderedJson {
        // Nothing comes back from the save, so the command answers null.
        store::save_legacy_processing_settings(db, settings);
        return nullptr;
      });
}

}  // namespace vexlo::commands
