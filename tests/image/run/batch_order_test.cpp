// A batch works on several images at once; what it writes, reports and
// announces must be what placing them one at a time gives.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "core/run_flags.hpp"
#include "fixtures.hpp"
#include "image/run/batch.hpp"
#include "support/batch_progress_events.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

using test::BatchProgressEvents;

// Every file under `folder` (hidden ones included), by relative name.
std::map<std::string, std::string> folder_files(const fs::path& folder) {
  // Keys are paths relative to `folder`, so two different temporary folders compare equal when
  // they hold the same layout and bytes. The map sorts the names, so the order the directory is
  // walked in never matters.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).string()] = test::read_file(entry.path());
    }
  }
  return files;
}

// A result with its output path relative to `folder`, comparable across folders.
std::string describe(const ProcessResult& result, const fs::path& folder) {
  // An empty output path stays empty rather than being made relative. A failed input then reads
  // like "failed /…/in/broken.jpg ->  <message>". The original path stays absolute, which is fine
  // because both runs use the same input paths.
  const std::string output =
      result.outputPath.empty() ? "" : fs::relative(result.outputPath, folder).string();
  return std::string(result.success ? "ok " : "failed ") + result.originalPath + " -> " + output +
         " " + result.errorMessage.value_or("");
}

// cancel_requested is shared by the whole process, so it is cleared before and after each test to
// keep one test's cancel from reaching the next.
class BatchOrder : public ::testing::Test {
 protected:
  void SetUp() override { cancel_requested = false; }
  void TearDown() override { cancel_requested = false; }

  // Resizing and a text watermark are switched on so that every image goes through several steps
  // of work, not only a copy into the new format.
  ProcessingSettings settings_for(const fs::path& folder) {
    ProcessingSettings settings = test::plain_settings(folder);
    settings.resize_enabled = true;
    settings.resize_width = 320;
    settings.resize_height = 240;
    settings.watermark_enabled = true;
    settings.watermark_text = "Vexlo";
    return settings;
  }

  test::TempDir dir_;
  // A progress sink that drops every announcement, for runs where only the results and the files
  // are compared.
  BatchProgressEvents quiet_{[](const OrderedJson&) {}};
};

TEST_F(BatchOrder, WritesWhatTheOneAtATimeRunWrites) {
  struct Input {
    const char* name;
    std::uint32_t width, height;
    const char* format;
  };
  // x/same.jpg and y/same.png come from different folders but share the name "same", so the output
  // folder's name-collision handling decides where they go.
  const Input inputs[] = {
      {"a.jpg", 900, 600, "JPEG"},     {"b.png", 300, 200, "PNG"},
      {"d.bmp", 640, 480, "BMP"},      {"e.tiff", 500, 500, "TIFF"},
      {"f.webp", 400, 300, "WEBP"},    {"x/same.jpg", 800, 600, "JPEG"},
      {"y/same.png", 200, 100, "PNG"}, {"g.jpg", 1200, 900, "JPEG"},
      {"h.jpg", 120, 90, "JPEG"},      {"i.tga", 300, 200, "TGA"},
  };
  std::vector<std::string> paths;
  fs::create_directories(dir_ / "in/x");
  fs::create_directories(dir_ / "in/y");
  for (const Input& input : inputs) {
    paths.push_back((dir_ / "in" / input.name).string());
    test::write_textured(paths.back(), input.width, input.height, input.format);
  }
  paths.insert(paths.begin() + 2, (dir_ / "in/c.gif").string());
  test::write_two_frame_gif(paths[2]);
  paths.insert(paths.begin() + 6, (dir_ / "in/broken.jpg").string());
  // The content is not a readable image, so this input's result must be a failure in both runs.
  test::write_file(paths[6], "\xff\xd8\xff not a picture");
  ASSERT_EQ(paths.size(), 12u);

  struct Variant {
    const char* what;
    const char* pattern;  // empty: no renaming
    bool overwrite;
    const char* format;
    std::vector<const char*> existing;
  };
  // Each variant pairs a rename pattern, an overwrite flag and an output format with files already
  // in the output folder. Those files are named like outputs the run may choose, so they force the
  // run to skip them or to overwrite them.
  const Variant variants[] = {
      {"input names, next free name", "", false, "jpg", {"same.jpg", "same_1.jpg", "a.jpg"}},
      {"{index}", "{original_name}_{index}", false, "jpg", {"c_3.jpg"}},
      {"sequence token, overwriting", "shot_{###:5}", true, "webp", {"shot_005.webp"}},
      {"one name for every image", "all", false, "jpg", {"all.jpg"}},
  };
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.what);
    std::vector<std::string> outcomes[2];
    std::map<std::string, std::string> files[2];
    // false places the images one at a time with process_single_image; true runs them as one
    // batch. Each pass gets a fresh folder seeded with the same "kept" files, so both start alike.
    for (const bool ahead : {false, true}) {
      const test::TempDir out;
      for (const char* name : variant.existing) test::write_file(out / name, "kept");
      ProcessingSettings settings = settings_for(out.path());
      // An empty pattern switches renaming off.
      settings.rename_enabled = *variant.pattern != '\0';
      settings.rename_pattern = variant.pattern;
      settings.overwrite_existing = variant.overwrite;
      settings.output_format = variant.format;

      std::vector<ProcessResult> results;
      if (ahead) {
        results = process_images_batch(test::magick_app_dir(), quiet_, paths, settings);
      } else {
        // Passing i as the index gives each single run the same position the image holds in the
        // batch, so sequence tokens number alike.
        for (std::size_t i = 0; i < paths.size(); ++i) {
          results.push_back(process_single_image(test::magick_app_dir(), paths[i], settings, i));
        }
      }
      // outcomes and files are indexed by the bool: 0 holds the one-at-a-time run and 1 holds the
      // batch.
      for (const auto& result : results) outcomes[ahead].push_back(describe(result, out.path()));
      files[ahead] = folder_files(out.path());
    }
    EXPECT_EQ(outcomes[1], outcomes[0]);
    ASSERT_EQ(outcomes[0].size(), paths.size());
    EXPECT_NE(outcomes[0][6].find("failed"), std::string::npos);
    // Names first, for a readable failure; then every byte.
    std::vector<std::string> names[2];
    for (int run : {0, 1}) {
      for (const auto& [name, bytes] : files[run]) names[run].push_back(name);
    }
    EXPECT_EQ(names[1], names[0]);
    EXPECT_TRUE(files[1] == files[0]);
  }
}

// Ten large JPEGs give the batch room to work on later images while earlier ones are still being
// announced.
TEST_F(BatchOrder, ACancelAtTheFourthLeavesOnlyTheFirstOutputs) {
  fs::create_directory(dir_ / "in");
  std::vector<std::string> paths;
  for (int i = 1; i <= 10; ++i) {
    paths.push_back((dir_ / "in" / ("p" + std::to_string(i) + ".jpg")).string());
    test::write_textured(paths.back(), 800, 600, "JPEG");
  }
  struct Case {
    const char* what;
    bool press_cancel;    // at the fourth announcement
    bool fourth_missing;  // the fourth input lies in a missing folder named "cancelled"
    const char* fourth_message_start;
  };
  // Both ways must end the run at the fourth image: a cancel pressed there, or a failure whose
  // message names a folder called "cancelled".
  const Case cases[] = {
      {"cancel pressed", true, false, "Processing cancelled"},
      {"a failure naming cancelled", false, true, "Failed to open image: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cancel_requested = false;
    const test::TempDir out;
    std::vector<std::string> run_paths = paths;
    // The folder does not exist, so opening fails and the error message carries a path containing
    // "cancelled".
    if (c.fourth_missing) run_paths[3] = (dir_ / "in/cancelled/p4.jpg").string();
    // At the fourth announcement the callback waits 100 ms and then sets the flag. By then other
    // threads may have prepared later images, and none of those may reach the folder.
    BatchProgressEvents events([&](const OrderedJson& progress) {
      if (c.press_cancel && progress["current"] == 4) {
        // Long enough for the other threads to be well into the images after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel_requested = true;
      }
    });
    const auto results =
        process_images_batch(test::magick_app_dir(), events, run_paths, settings_for(out.path()));

    // Exactly four results: three placed images, then the fourth, which is failed in both cases.
    ASSERT_EQ(results.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(results[i].success) << i;
    EXPECT_FALSE(results[3].success);
    EXPECT_TRUE(results[3].errorMessage.value_or("").starts_with(c.fourth_message_start))
        << results[3].errorMessage.value_or("");
    // Only the three placed files: nothing for the images worked on ahead,
    // and no temporary file.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : folder_files(out.path())) names.push_back(name);
    // The names come out sorted, so p1 to p3 are exactly the files left in the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"p1.jpg", "p2.jpg", "p3.jpg"}));
  }
}

// One large image comes first and seven small ones follow. Small images prepared ahead could
// finish early, so the test checks that none is placed before its own announcement.
TEST_F(BatchOrder, EachAnnouncementComesBeforeItsImageIsPlaced) {
  fs::create_directory(dir_ / "in");
  std::vector<std::string> paths{(dir_ / "in/slow.jpg").string()};
  test::write_textured(paths[0], 2400, 1800, "JPEG");
  for (int i = 2; i <= 8; ++i) {
    paths.push_back((dir_ / "in" / ("fast" + std::to_string(i) + ".jpg")).string());
    test::write_textured(paths.back(), 64, 48, "JPEG");
  }
  const test::TempDir out;
  std::vector<std::uint64_t> announced;
  std::vector<std::vector<std::string>> seen;
  // Every announcement records its number and a snapshot of the output folder at that moment.
  BatchProgressEvents events([&](const OrderedJson& progress) {
    announced.push_back(progress["current"]);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : folder_files(out.path())) names.push_back(name);
    seen.push_back(names);
  });
  ProcessingSettings settings = settings_for(out.path());
  // A larger target keeps the first image's work heavy compared with the 64×48 images after it.
  settings.resize_width = 1200;
  settings.resize_height = 900;
  const auto results = process_images_batch(test::magick_app_dir(), events, paths, settings);

  ASSERT_EQ(results.size(), paths.size());
  EXPECT_EQ(announced, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<std::string> before;
  // seen[i] must hold exactly the outputs of images 0 to i−1. For example, at announcement 3 the
  // folder holds only the outputs of slow.jpg and fast2.jpg. `before` is sorted after each
  // addition to match folder_files' sorted names.
  for (std::size_t i = 0; i < results.size(); ++i) {
    EXPECT_EQ(results[i].originalPath, paths[i]);
    EXPECT_TRUE(results[i].success) << results[i].errorMessage.value_or("");
    ASSERT_LT(i, seen.size());
    EXPECT_EQ(seen[i], before) << "at announcement " << i + 1;
    before.push_back(fs::path(results[i].outputPath).filename().string());
    std::sort(before.begin(), before.end());
  }
}

}  // namespace
}  // namespace vexlo::image
