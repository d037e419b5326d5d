#pragma once
// A test that runs images into an output folder of its own, with settings
// that change nothing until the test says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "fixtures.hpp"
#include "image/ops/processing_settings.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::test {

class OutputFolderTest : public ::testing::Test {
 protected:
  OutputFolderTest() { std::filesystem::create_directory(out_); }

  TempDir dir_;
  std::filesystem::path out_ = dir_ / "out";
  image::ProcessingSettings settings_ = plain_settings(out_);
};

}  // namespace vexlo::test
