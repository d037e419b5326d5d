/*
 * Tests the batch run in three ways: through the command runner with JSON arguments, results and
 * recorded events; directly through process_images_batch with a BatchProgressEvents callback; and
 * as a vexlo-cmd child process fed over pipes. The fixture builds on OutputFolderTest's temporary
 * folder, out_ folder and settings_, and writes two small solid JPEGs, a.jpg and b.jpg. Callbacks
 * set the shared cancel_requested flag at a chosen announcement to drive cancelling, and it is
 * cleared around every test. CPU-time clocks measure how much work goes on after a cancel.
 */
#include "image/run/batch.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "core/failure.hpp"
#include "core/run_flags.hpp"
#include "fixtures.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/batch_progress_events.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

using test::BatchProgressEvents;

class Batch : public test::OutputFolderTest {
 protected:
  void SetUp() override {
    // The flag is shared by the whole process, so a test that set it would otherwise leave the
    // next run cancelled before it starts.
    cancel_requested = false;
    test::write_solid(dir_ / "a.jpg", 40, 30, "green", "JPEG");
    test::write_solid(dir_ / "b.jpg", 40, 30, "blue", "JPEG");
  }
  void TearDown() override { cancel_requested = false; }

  std::string path(const char* name) { return (dir_ / name).string(); }
  // The settings go through the engine's own record and text conversion, so the command receives
  // them in the form the engine writes.
  Json settings_json() { return Json::parse(to_json_text(to_json_record(settings_))); }
  std::string batch_args(const std::vector<std::string>& paths) {
    return Json{{"inputPaths", paths}, {"settings", settings_json()}}.dump();
  }

  // The runner is rooted at the image library's application folder. It gathers emitted events in
  // runner_.events for take() to collect.
  test::CommandRunner runner_{test::magick_app_dir().root};
};

TEST_F(Batch, EmitsProgressBeforeEachImageAndKeepsInputOrder) {
  const std::vector<std::string> paths{path("a.jpg"), path("nope.jpg"), path("b.jpg")};
  // The missing nope.jpg sits between two good inputs. Its failure becomes a result in its place,
  // and the run carries on with b.jpg.
  const Json results = runner_.value("process_images_batch", batch_args(paths));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]["success"], true);
  EXPECT_EQ(results[0]["outputPath"], (out_ / "a.jpg").string());
  EXPECT_EQ(results[1]["success"], false);
  EXPECT_EQ(results[1]["errorMessage"],
            "Failed to open image: No such file or directory (Path: " + paths[1] + ")");
  EXPECT_EQ(results[2]["originalPath"], paths[2]);
  // The full serialized form is checked, including a null errorMessage on success.
  EXPECT_EQ(results[0].dump(), R"({"errorMessage":null,"originalPath":")" + paths[0] +
                                   R"(","outputPath":")" + (out_ / "a.jpg").string() +
                                   R"(","success":true})");

  const auto events = runner_.events.take();
  ASSERT_EQ(events.size(), 3u);
  const char* names[] = {"a.jpg", "nope.jpg", "b.jpg"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].first, "batch-progress");
    // OrderedJson keeps insertion order, so the text must list current, total and current_file in
    // that order. There is one event per input, the failed one included.
    EXPECT_EQ(to_json_text(events[i].second), R"({"current":)" + std::to_string(i + 1) +
                                                  R"(,"total":3,"current_file":")" + names[i] +
                                                  R"("})");
  }
}

TEST_F(Batch, ReportsTheFileNameOfEachPath) {
  std::vector<std::string> files;
  // current_file is the final path component. "/pics/.." gives an empty name, "x/y/" gives "y"
  // despite the trailing slash, and the backslash path is not split, so it stays whole.
  BatchProgressEvents events([&](const OrderedJson& p) { files.push_back(p["current_file"]); });
  process_images_batch(test::magick_app_dir(), events, {"/pics/..", "C:\\pics\\a.jpg", "x/y/"},
                       settings_);
  EXPECT_EQ(files, (std::vector<std::string>{"", "C:\\pics\\a.jpg", "y"}));
}

TEST_F(Batch, AnEmptyListOrAnEarlierCancelProcessesNothing) {
  // An empty input list returns an empty array.
  EXPECT_EQ(runner_.value("process_images_batch", batch_args({})), Json::array());
  cancel_requested = true;
  EXPECT_EQ(runner_.value("process_images_batch", batch_args({path("a.jpg")})), Json::array());
  EXPECT_TRUE(runner_.events.take().empty());
}

TEST_F(Batch, ACancelDuringTheSecondImageEndsTheRunAfterIt) {
  BatchProgressEvents events([](const OrderedJson& p) {
    // The flag is set while the second image is being announced, so the third image is never
    // announced or returned.
    if (p["current"] == 2) cancel_requested = true;
  });
  const auto results = process_images_batch(
      test::magick_app_dir(), events, {path("a.jpg"), path("b.jpg"), path("a.jpg")}, settings_);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].success);
  EXPECT_EQ(results[1].errorMessage, "Processing cancelled");
  EXPECT_FALSE(fs::exists(out_ / "b.jpg"));
}

TEST_F(Batch, AMessageMentioningCancelledEndsTheRun) {
  // The folder exists but gone.jpg does not. The failure message names a path containing
  // "cancelled", and that ends the run after two results, like a real cancel.
  fs::create_directory(dir_ / "cancelled");
  BatchProgressEvents events([](const OrderedJson&) {});
  const auto results =
      process_images_batch(test::magick_app_dir(), events,
                           {path("a.jpg"), path("cancelled/gone.jpg"), path("b.jpg")}, settings_);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[1].success);
  // The image after it may have been prepared ahead, but is never placed.
  EXPECT_FALSE(fs::exists(out_ / "b.jpg"));
}

TEST_F(Batch, AFailedEmissionFailsTheWholeRun) {
  BatchProgressEvents events([](const OrderedJson& p) {
    // A callback that throws at the second announcement must abort the run. The run throws a
    // Failure whose message adds "Failed to emit progress: " to the callback's message, instead of
    // returning results.
    if (p["current"] == 2) throw ServiceError("no view is listening");
  });
  try {
    process_images_batch(test::magick_app_dir(), events, {path("a.jpg"), path("b.jpg")}, settings_);
    ADD_FAILURE() << "the run did not fail";
  } catch (const Failure& failure) {
    // ADD_FAILURE above catches the case where the run returns normally.
    EXPECT_STREQ(failure.what(), "Failed to emit progress: no view is listening");
  }
}

TEST_F(Batch, SingleImagesNumberFromTheCounterUnlessGivenAnIndex) {
  settings_.rename_enabled = true;
  settings_.rename_pattern = "n{#:0}";
  const auto args = [&](const std::string& extra) {
    return R"({"inputPath":")" + path("a.jpg") + R"(","settings":)" + settings_json().dump() +
           extra + "}";
  };
  // The counter is reset first. Each process_image call without batchIndex then takes the next
  // number, giving n0, n1 and n2.
  runner_.value("reset_batch_counter");
  for (const char* expected : {"n0.jpg", "n1.jpg", "n2.jpg"}) {
    EXPECT_EQ(runner_.value("process_image", args(""))["outputPath"], (out_ / expected).string());
  }
  // An explicit index of 5 is used as given and does not move the counter, so the later null index
  // continues with n3.
  EXPECT_EQ(runner_.value("process_image", args(R"(,"batchIndex":5)"))["outputPath"],
            (out_ / "n5.jpg").string());
  EXPECT_EQ(runner_.value("process_image", args(R"(,"batchIndex":null)"))["outputPath"],
            (out_ / "n3.jpg").string());
  // A negative or fractional index is rejected while the arguments are parsed, with the message
  // shown, before any image is worked on.
  EXPECT_EQ(runner_.error("process_image", args(R"(,"batchIndex":-1)")),
            "invalid args `batchIndex` for command `process_image`: invalid value: integer `-1`, "
            "expected u64");
  EXPECT_EQ(runner_.error("process_image", args(R"(,"batchIndex":2.5)")),
            "invalid args `batchIndex` for command `process_image`: invalid type: floating point "
            "`2.5`, expected u64");
  EXPECT_TRUE(runner_.events.take().empty());
}

TEST_F(Batch, WithoutTheLibraryFolderEveryImageCarriesTheMessage) {
  test::TempDir bare;
  // The application folder is empty, so the image library's configuration is missing. The command
  // still exits with 0.
  const auto result = test::run_vexlo_cmd({"--dir", bare.path().string(), "process_images_batch",
                                           batch_args({path("a.jpg"), path("b.jpg")})});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  const Json results = Json::parse(result.out);
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_EQ(r["errorMessage"],
              "ImageMagick configuration files are missing in the application directory "
              "(ImageMagick-7). Please reinstall or repair the application.");
  }
  // Each image's result carries the missing-configuration message, and progress still goes to
  // stderr, one event line per image.
  EXPECT_EQ(result.err,
            "event batch-progress {\"current\":1,\"total\":2,\"current_file\":\"a.jpg\"}\n"
            "event batch-progress {\"current\":2,\"total\":2,\"current_file\":\"b.jpg\"}\n");
}

// A CPU-time clock's reading: the calling thread's or the whole process's.
std::chrono::duration<double> cpu_clock(clockid_t clock) {
  // The reading is converted from seconds and nanoseconds to a double duration in seconds. The
  // return value of clock_gettime is not checked.
  timespec at{};
  ::clock_gettime(clock, &at);
  return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
}

// The CPU time the calling thread spends in `work`.
std::chrono::duration<double> thread_cpu_time(const std::function<void()>& work) {
  // Uses the thread clock, so time spent by other threads is not counted in the result.
  const auto started = cpu_clock(CLOCK_THREAD_CPUTIME_ID);
  work();
  return cpu_clock(CLOCK_THREAD_CPUTIME_ID) - started;
}

// A cancel while large PNGs are being encoded stops them part-way. The
// process's CPU time from the cancel to the answer tells, whatever the
// machine's load or number of processors: images that ran on would each spend
// about three quarters of what one took alone, while stopped ones spend next
// to nothing.
TEST_F(Batch, ACancelStopsTheImagesInWorkAndKeepsThoseFinishedBefore) {
  // A 2500×2500 textured image encoded as PNG at quality 95 is slow enough for a cancel to land
  // while it is still being encoded.
  settings_.output_format = "png";
  settings_.output_quality = 95;
  test::write_textured(dir_ / "big.jpg", 2500, 2500, "JPEG");
  const auto alone = thread_cpu_time([&] {
    ASSERT_TRUE(
        process_single_image(test::magick_app_dir(), path("big.jpg"), settings_, 0).success);
  });
  // The measuring run's output is removed so that out_ holds only the batch's files at the end.
  fs::remove(out_ / "big.png");
  std::vector<std::string> paths{path("a.jpg"), path("b.jpg")};
  // Six inputs in total: a.jpg, b.jpg, then big1 to big4, which are copies of the measured image.
  for (int i = 1; i <= 4; ++i) {
    paths.push_back(path(("big" + std::to_string(i) + ".jpg").c_str()));
    fs::copy_file(dir_ / "big.jpg", paths.back());
  }

  std::promise<void> third_announced;
  BatchProgressEvents events([&](const OrderedJson& p) {
    // The third announcement is the first large image. set_value is reached at most once, because
    // announcement 3 happens once per run.
    if (p["current"] == 3) third_announced.set_value();
  });
  const auto started = std::chrono::steady_clock::now();
  auto run = std::async(std::launch::async, [&] {
    return process_images_batch(test::magick_app_dir(), events, paths, settings_);
  });
  // The two small images are placed before the first large one is announced;
  // the large ones started with the run and are a quarter into their work.
  third_announced.get_future().wait();
  // The wait is measured in wall time from the start, scaled by the alone CPU time. For example, 2
  // s alone means the flag is set 0.5 s after the start.
  std::this_thread::sleep_until(started + alone / 4);
  cancel_requested = true;
  // The snapshot is taken right after the flag is set. It counts every thread's CPU, so any work
  // that runs on after the cancel shows up in spent_after.
  const auto cpu_at_cancel = cpu_clock(CLOCK_PROCESS_CPUTIME_ID);
  const auto results = run.get();
  const auto spent_after = cpu_clock(CLOCK_PROCESS_CPUTIME_ID) - cpu_at_cancel;

  // With 2 s alone, all work after the cancel must stay under 1 s. One large image running on
  // would take about 1.5 s by itself.
  EXPECT_LT(spent_after, alone / 2)
      << "the images in work ran on (alone one takes " << alone.count() << " s of CPU)";
  // The results are a.png, b.png, then big1 reported as cancelled. The other large images are
  // never announced.
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[0].success);
  EXPECT_TRUE(results[1].success);
  EXPECT_EQ(results[2].errorMessage, "Processing cancelled");
  // Nothing of the stopped images, not even a hidden temporary file.
  std::set<std::string> names;
  // The directory walk also lists hidden files, so a leftover temporary file from a stopped encode
  // would fail the check.
  for (const auto& entry : fs::directory_iterator(out_)) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"a.png", "b.png"}));
}

// Drives a vexlo-cmd session: the cancel is sent once the second image has
// been announced, as the page does when the user presses cancel. Images
// prepared ahead may be placed before the cancel arrives, so the run stops
// at whichever image is in turn then, with one result per announced image.
TEST_F(Batch, CancellingASessionRunStopsAtTheImageInTurn) {
  std::vector<std::string> paths;
  // Sixteen 1600×1600 images resized to 1200, enough work that the cancel arrives well before the
  // end of the run.
  for (int i = 1; i <= 16; ++i) {
    paths.push_back(path(("big" + std::to_string(i) + ".jpg").c_str()));
    test::write_solid(paths.back(), 1600, 1600, "orange", "JPEG");
  }
  settings_.resize_enabled = true;
  settings_.resize_width = settings_.resize_height = 1200;
  // The child gets its own application folder holding only a link to the library's configuration
  // folder.
  const fs::path app = dir_ / "app";
  fs::create_directory(app);
  fs::create_directory_symlink(test::magick_app_dir().root / "ImageMagick-7",
                               app / "ImageMagick-7");

  // to_child carries commands into the child's stdin, and from_child carries the child's stdout
  // back.
  int to_child[2], from_child[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(from_child), 0);
  const std::string tool = (test::bin_dir() / "vexlo-cmd").string();
  // The child redirects its stdin and stdout to the pipes, closes the ends it does not use, and
  // execs the tool. If exec fails it exits with 127.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(to_child[0], 0);
    ::dup2(from_child[1], 1);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::execl(tool.c_str(), tool.c_str(), "--dir", app.c_str(), "-", nullptr);
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  // The parent keeps only the write end to the child and the read end from it, so the child's
  // output reaches end-of-file once the child closes stdout.
  FILE* in = ::fdopen(to_child[1], "w");
  FILE* out = ::fdopen(from_child[0], "r");
  // A session command is its name, a space and the JSON arguments, on one line.
  std::fprintf(in, "process_images_batch %s\n", batch_args(paths).c_str());
  std::fflush(in);

  std::vector<std::string> lines;
  char buffer[1 << 16];
  // Reads until the child closes its output. At the first line containing "current":2, the test
  // sends cancel_processing once and closes stdin, so the session has nothing more to read.
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    lines.emplace_back(buffer);
    if (in != nullptr && lines.back().find(R"("current":2)") != std::string::npos) {
      std::fputs("cancel_processing {}\n", in);
      std::fclose(in);
      in = nullptr;
    }
  }
  if (in != nullptr) std::fclose(in);
  std::fclose(out);
  int status = 0;
  ::waitpid(pid, &status, 0);

  std::string answer;
  std::size_t events = 0;
  for (const auto& line : lines) {
    if (line.starts_with("event ")) ++events;
    // The batch's answer is the line starting "ok 1 "; the JSON after that prefix is the result
    // list.
    if (line.starts_with("ok 1 ")) answer = line.substr(5);
  }
  ASSERT_FALSE(answer.empty()) << lines.size();
  const Json results = Json::parse(answer);
  // There must be one result per announced image. There must be at least the two before the
  // cancel, and fewer than all sixteen.
  EXPECT_EQ(results.size(), events);
  ASSERT_GE(results.size(), 2u);
  ASSERT_LT(results.size(), paths.size());
  // Every result but the last must succeed. The last is either a success, placed before the cancel
  // arrived, or "Processing cancelled".
  for (std::size_t i = 0; i < results.size(); ++i) {
    const bool last = i + 1 == results.size();
    if (!last || results[i]["success"] == true) {
      EXPECT_EQ(results[i]["success"], true) << i;
    } else {
      EXPECT_EQ(results[i]["errorMessage"], "Processing cancelled");
    }
  }
  std::size_t written = 0;
  for (const auto& result : results) written += result["success"] == true ? 1 : 0;
  // The output folder must hold exactly one file per successful result, so cancelled images leave
  // nothing behind.
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(out_), {})), written);
}

}  // namespace
}  // namespace vexlo::image
