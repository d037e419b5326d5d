/*
 * Both conversions are driven by kProcessingSettingsFields, so reading and writing share keys and
 * order.
 */
#include "image/ops/processing_settings.hpp"

namespace vexlo::image {

ProcessingSettings deserialize_processing_settings(const Json& value) {
  return read_record(value, "ProcessingSettings", kProcessingSettingsFields);
}

OrderedJson to_json_record(const ProcessingSettings& settings) {
  return write_record(settings, kProcessingSettingsFields);
}

}  // namespace vexlo::image
