#pragma once
// Pickers that answer what the test scripted and remember what they were asked.
#include <optional>
#include <string>
#include <vector>

#include "commands/services.hpp"

namespace vexlo::test {

class FakeDialogs final : public Dialogs {
 public:
  std::optional<std::vector<std::string>> pick_files(
      const std::vector<FileFilter>& filters) override {
    asked_filters = filters;
    return files_answer;
  }
  std::optional<std::string> pick_folder(const std::optional<std::string>& start) override {
    asked_start = start;
    return folder_answer;
  }

  std::optional<std::vector<std::string>> files_answer;
  std::optional<std::string> folder_answer;
  std::vector<FileFilter> asked_filters;
  std::optional<std::string> asked_start = "not asked";
};

}  // namespace vexlo::test
