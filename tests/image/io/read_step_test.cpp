// The read step of processing: damaged, empty and oversized inputs, photos
// with an orientation tag, and colour profiles through metadata stripping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <map>
#include <set>

#include "core/file_bytes.hpp"
#include "core/json.hpp"
#include "core/json_text.hpp"
#include "fixtures.hpp"
#include "image/intake/preview.hpp"
#include "image/intake/thumbnail.hpp"
#include "image/run/pipeline.hpp"
#include "output_folder_test.hpp"
#include "support/command_runner.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::image {
namespace {

namespace fs = std::filesystem;

// The blob belongs to the library and is copied into the string before MagickRelinquishMemory
// frees it.
std::string jpeg_bytes(MagickWand* wand) {
  MagickSetImageFormat(wand, "JPEG");
  size_t length = 0;
  unsigned char* blob = MagickGetImageBlob(wand, &length);
  std::string bytes(reinterpret_cast<const char*>(blob), length);
  MagickRelinquishMemory(blob);
  return bytes;
}

// A JPEG whose scan data is most of the file.
std::string gradient_jpeg() {
  // Called only for its effect, before the first wand here is made.
  test::magick_app_dir();
  MagickWandPtr wand = new_magick_wand();
  MagickSetSize(wand.get(), 200, 150);
  // The "gradient:" pseudo-image takes its 200 × 150 size from MagickSetSize.
  EXPECT_NE(MagickReadImage(wand.get(), "gradient:red-blue"), MagickFalse);
  return jpeg_bytes(wand.get());
}

// 60 × 40 pixels, red on the left half and blue on the right, with an EXIF
// orientation tag unless `orientation` is 0.
void write_tagged_photo(const fs::path& path, std::uint8_t orientation) {
  MagickWandPtr wand = test::solid_wand(60, 40, "red");
  MagickWandPtr blue = test::solid_wand(30, 40, "blue");
  // The 30-pixel blue image composited at x = 30 covers the right half exactly.
  MagickCompositeImage(wand.get(), blue.get(), OverCompositeOp, 30, 0);
  if (orientation != 0) {
    const std::string exif = test::exif_orientation(orientation);
    MagickSetImageProfile(wand.get(), "exif", exif.data(), exif.size());
    // Both the EXIF profile and the image's own orientation are set, so the written JPEG carries
    // the tag.
    MagickSetImageOrientation(wand.get(), static_cast<OrientationType>(orientation));
  }
  test::write_image(wand.get(), path, "JPEG");
}

// Loose bounds leave room for JPEG's colour error around solid areas.
bool is_red(const test::Rgba& p) {
  return p.r > 200 && p.g < 60 && p.b < 60;
}
bool is_blue(const test::Rgba& p) {
  return p.r < 60 && p.g < 60 && p.b > 200;
}

class ReadStep : public test::OutputFolderTest {
 protected:
  // Index 0 is passed as the single image's position.
  ProcessResult run(const fs::path& input) {
    return process_single_image(test::magick_app_dir(), input.string(), settings_, 0);
  }
  std::set<std::string> outputs() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(out_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// A cut at two thirds ends the scan data early. The message is "Failed to open image: ", then the
// decoder's cause, then " (Path: <input>)".
TEST_F(ReadStep, AnInputCutShortFailsAndWritesNothing) {
  const std::string whole = gradient_jpeg();
  test::write_file(dir_ / "cut.jpg", whole.substr(0, whole.size() * 2 / 3));
  const ProcessResult result = run(dir_ / "cut.jpg");
  EXPECT_FALSE(result.success);
  const std::string message = result.errorMessage.value_or("");
  EXPECT_TRUE(message.starts_with("Failed to open image: Premature end of JPEG file")) << message;
  EXPECT_TRUE(message.ends_with(" (Path: " + (dir_ / "cut.jpg").string() + ")")) << message;
  EXPECT_TRUE(outputs().empty());

  // Stray bytes before a marker leave every pixel in place.
  const size_t scan = whole.find("\xff\xda");
  ASSERT_NE(scan, std::string::npos);
  // Three bytes before the start-of-scan marker draw only a warning from the decoder, so the run
  // succeeds at the full width.
  test::write_file(dir_ / "stray.jpg", whole.substr(0, scan) + "\x01\x02\x03" + whole.substr(scan));
  const ProcessResult kept = run(dir_ / "stray.jpg");
  ASSERT_TRUE(kept.success) << *kept.errorMessage;
  EXPECT_EQ(test::read_facts(kept.outputPath).width, 200u);
}

// Two inputs are recognised as formats but give no picture. The first is text named .jpg, whose
// first two bytes are "he" of "hello". The second is an ICO header with type 1 and an image count
// of 0, followed by zeros.
TEST_F(ReadStep, AnInputReadAsAnEmptyImageFailsAtTheRead) {
  std::string words;
  for (int i = 0; i < 100; ++i) words += "hello world\n";
  test::write_file(dir_ / "words.jpg", words);
  test::write_file(dir_ / "empty.ico", std::string("\0\0\1\0", 4) + std::string(100, '\0'));
  const struct {
    const char* name;
    const char* cause;
  } cases[] = {
      {"words.jpg", "Not a JPEG file: starts with 0x68 0x65"},
      {"empty.ico", "image has no frame with pixels"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = run(dir_ / c.name);
    EXPECT_FALSE(result.success);
    const std::string message = result.errorMessage.value_or("");
    EXPECT_TRUE(message.starts_with(std::string("Failed to open image: ") + c.cause)) << message;
    EXPECT_TRUE(message.ends_with(" (Path: " + (dir_ / c.name).string() + ")")) << message;
  }
  EXPECT_TRUE(outputs().empty());
}

// A PNG whose header claims `width` × `height` black pixels: one bit each,
// all zero, so the file stays small however large the picture.
std::string claimed_png(std::uint32_t width, std::uint32_t height) {
  // PNG stores lengths, sizes and CRCs big-endian.
  const auto be32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The CRC covers the type and the data but not the length, as PNG defines it.
    const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc);
  };
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  // At one bit per pixel, a row is (width + 7) / 8 bytes plus its filter byte. For width 30000
  // that is 3751 bytes, so 30000 rows hold about 112 MB of zeros before compression.
  const std::string row(1 + (width + 7) / 8, '\0');  // filter byte, then the row
  std::string compressed;
  char buffer[1 << 16];
  // The loop runs one extra pass with no input and Z_FINISH to end the stream. The inner loop
  // drains output for as long as the buffer fills up.
  for (std::uint32_t y = 0; y <= height; ++y) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
    const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      compressed.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  // IHDR is width, height, bit depth 1, colour type 0 (grey), then compression, filter and
  // interlace all 0.
  const std::string header = be32(width) + be32(height) + std::string("\x01\0\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed) +
         chunk("IEND", "");
}

// Runs vexlo-cmd lines with the system's own ImageMagick policy hidden behind
// an empty one, so only the program's policy decides. Nothing when this
// process may not make a private mount namespace.
std::optional<std::string> run_without_system_policy(const fs::path& app,
                                                     const std::string& session) {
  // The folder holds the session fed on stdin, the empty policy and the captured stdout.
  test::TempDir io;
  test::write_file(io / "in", session);
  test::write_file(io / "policy.xml", "<policymap/>\n");
  const std::string tool = (test::bin_dir() / "vexlo-cmd").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const char* system_policy = "/etc/ImageMagick-6/policy.xml";
    // The namespace is needed only when that file exists. Making "/" private keeps the bind mount
    // from reaching other processes, and exit code 77 tells the parent it was not allowed.
    if (::access(system_policy, F_OK) == 0) {
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount((io / "policy.xml").c_str(), system_policy, nullptr, MS_BIND, nullptr) != 0) {
        ::_exit(77);
      }
    }
    ::dup2(::open((io / "in").c_str(), O_RDONLY), 0);
    ::dup2(::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
    ::execl(tool.c_str(), tool.c_str(), "--dir", app.c_str(), "-", nullptr);
    ::_exit(127);
  }
  // Before the limits, the library decoded the bomb for over a minute.
  for (int waited_ms = 0; waited_ms < 60000; waited_ms += 10) {
    int status = 0;
    // Polling runs in 10 ms steps up to 60 s. Exit code 77 becomes an empty result, so the caller
    // skips the test.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
      return test::read_file(io / "out");
    }
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ADD_FAILURE() << "the run did not end within a minute";
  // On timeout, whatever the run wrote is still returned so its answers can be checked.
  return test::read_file(io / "out");
}

TEST_F(ReadStep, OversizedImagesAreRefusedByTheProgramsOwnLimits) {
  // The bomb claims 900 million pixels. The wide image is only 320000 pixels in all, but its
  // 40000-pixel width is over the 32000-pixel limit.
  test::write_file(dir_ / "bomb.png", claimed_png(30000, 30000));
  test::write_file(dir_ / "wide.png", claimed_png(40000, 8));
  const fs::path app = dir_ / "app";
  fs::create_directory(app);
  fs::create_directory_symlink(test::magick_app_dir().root / "ImageMagick-7",
                               app / "ImageMagick-7");
  const auto line = [&](const char* name) {
    const Json args{{"inputPath", (dir_ / name).string()},
                    {"settings", Json::parse(to_json_text(to_json_record(settings_)))}};
    return "process_image " + args.dump() + "\n";
  };
  const auto out = run_without_system_policy(app, line("bomb.png") + line("wide.png"));
  if (!out) GTEST_SKIP() << "a private mount namespace needs root";

  std::map<std::string, std::string> messages;  // by input name
  // Each line is one answer. After the last newline, `start` reaches the end and the loop stops.
  for (size_t start = 0; start < out->size();) {
    const size_t end = out->find('\n', start);
    const std::string answer = out->substr(start, end - start);
    start = end == std::string::npos ? out->size() : end + 1;
    ASSERT_TRUE(answer.starts_with("ok ")) << answer;
    // The JSON starts after the second space. The token between "ok " and that space is skipped.
    const Json result = Json::parse(answer.substr(answer.find(' ', 3) + 1));
    EXPECT_EQ(result["success"], false);
    // The map is keyed by file name, so the order of the answers does not matter.
    messages[fs::path(result["originalPath"].get<std::string>()).filename().string()] =
        result["errorMessage"].is_string() ? result["errorMessage"].get<std::string>() : "";
  }
  // The memory budget refuses it from its header, before the library's own
  // limit on pixels is met.
  const std::string bomb = (dir_ / "bomb.png").string();
  EXPECT_EQ(messages["bomb.png"], "Failed to open image: " + bomb +
                                      ": its 30000x30000 pixels need 9 GB, more than the 2 GB "
                                      "this program allows (Path: " +
                                      bomb + ")");
  EXPECT_EQ(messages["wide.png"],
            "Failed to open image: image is larger than the allowed 32000 pixels wide (40000x8) "
            "(Path: " +
                (dir_ / "wide.png").string() + ")");
  EXPECT_TRUE(outputs().empty());
}

// Orientation 6 turns the 60 × 40 photo to 40 × 60, and its left red half ends up on top. That
// holds whether the metadata is stripped or kept. An untagged photo keeps its shape.
TEST_F(ReadStep, TaggedPhotosComeOutUprightWithOrWithoutTheirMetadata) {
  write_tagged_photo(dir_ / "portrait.jpg", 6);  // turn right to stand up
  write_tagged_photo(dir_ / "flat.jpg", 0);
  // Overwriting lets each case reuse the same output name instead of getting numbered copies.
  settings_.overwrite_existing = true;
  const struct {
    const char* name;
    bool strip;
    std::uint32_t width, height;
    std::pair<int, int> red_at, blue_at;
  } cases[] = {
      {"portrait.jpg", true, 40, 60, {20, 10}, {20, 50}},
      {"portrait.jpg", false, 40, 60, {20, 10}, {20, 50}},
      {"flat.jpg", true, 60, 40, {10, 20}, {50, 20}},
  };
  for (const auto& c : cases) {
    settings_.remove_exif = c.strip;
    const ProcessResult result = run(dir_ / c.name);
    ASSERT_TRUE(result.success) << *result.errorMessage;
    MagickWandPtr written = test::read_wand(result.outputPath);
    EXPECT_EQ(MagickGetImageWidth(written.get()), c.width) << c.name << " strip " << c.strip;
    EXPECT_EQ(MagickGetImageHeight(written.get()), c.height) << c.name << " strip " << c.strip;
    EXPECT_TRUE(is_red(test::pixel_at(written.get(), c.red_at.first, c.red_at.second))) << c.name;
    EXPECT_TRUE(is_blue(test::pixel_at(written.get(), c.blue_at.first, c.blue_at.second)))
        << c.name;
    // A kept tag says the pixels are upright, so no viewer turns them again.
    const OrientationType tag = MagickGetImageOrientation(written.get());
    EXPECT_TRUE(tag == TopLeftOrientation || tag == UndefinedOrientation) << c.name << " " << tag;
  }

  // The fit box takes the upright size.
  settings_.resize_enabled = true;
  // The upright 40 × 60 portrait fits the 30 × 30 box at half size, giving 20 × 30. Using the
  // stored 60 × 40 would give a different size.
  settings_.resize_width = settings_.resize_height = 30;
  const test::ImageFacts fitted = test::read_facts(run(dir_ / "portrait.jpg").outputPath);
  EXPECT_EQ(fitted.width, 20u);
  EXPECT_EQ(fitted.height, 30u);
}

TEST_F(ReadStep, PreviewsAndThumbnailsOfTaggedPhotosStandUpright) {
  write_tagged_photo(dir_ / "portrait.jpg", 6);
  // The preview comes back as a URL that the library's "inline:" reader decodes.
  const std::string url =
      generate_preview_image(test::magick_app_dir(), (dir_ / "portrait.jpg").string(), settings_);
  MagickWandPtr preview = new_magick_wand();
  ASSERT_NE(MagickReadImage(preview.get(), ("inline:" + url).c_str()), MagickFalse);
  EXPECT_EQ(MagickGetImageWidth(preview.get()), 40u);
  EXPECT_EQ(MagickGetImageHeight(preview.get()), 60u);
  EXPECT_TRUE(is_red(test::pixel_at(preview.get(), 20, 10)));

  const std::string thumbnail =
      generate_thumbnail_blob(test::magick_app_dir(), (dir_ / "portrait.jpg").string(), 30);
  MagickWandPtr small = new_magick_wand();
  ASSERT_NE(MagickReadImageBlob(small.get(), thumbnail.data(), thumbnail.size()), MagickFalse);
  // A 30-pixel thumbnail of the upright 40 × 60 photo is 20 × 30. Its top rows are red.
  EXPECT_EQ(MagickGetImageWidth(small.get()), 20u);
  EXPECT_EQ(MagickGetImageHeight(small.get()), 30u);
  EXPECT_TRUE(is_red(test::pixel_at(small.get(), 10, 3)));
}

// A 20 × 20 image of rgb(120, 170, 80) carrying `profile` (none when empty).
void write_profiled(const fs::path& path, const std::string& profile, const std::string& format) {
  MagickWandPtr wand = test::solid_wand(20, 20, "rgb(120,170,80)");
  if (!profile.empty()) MagickSetImageProfile(wand.get(), "icc", profile.data(), profile.size());
  test::write_image(wand.get(), path, format);
}

TEST_F(ReadStep, StrippingConvertsAProfiledImageToSrgbFirst) {
  std::string adobe, gray;
  // The test needs both system ICC files: a true result from read_file_bytes stops it.
  ASSERT_FALSE(read_file_bytes("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc", adobe));
  ASSERT_FALSE(read_file_bytes("/usr/share/color/icc/Gray.icc", gray));
  write_profiled(dir_ / "adobe.png", adobe, "PNG");
  write_profiled(dir_ / "plain.png", "", "PNG");
  // Profiles a viewer ignores: one for grey pixels on a colour image, and a
  // damaged one (PNG files would not even keep them).
  write_profiled(dir_ / "grey-profile.jpg", gray, "JPEG");
  // Only the first 300 bytes of the profile are kept.
  write_profiled(dir_ / "damaged-profile.jpg", adobe.substr(0, 300), "JPEG");

  settings_.overwrite_existing = true;
  // Adobe RGB (120, 170, 80) is sRGB (90, 172, 71): the same colour, by the
  // published primaries and white point of both spaces.
  const test::Rgba converted{90, 172, 71, 255}, unchanged{120, 170, 80, 255};
  const struct {
    const char* name;
    bool strip;
    test::Rgba expected;
    bool keeps_profile;
  } cases[] = {
      {"adobe.png", true, converted, false},
      {"adobe.png", false, unchanged, true},  // the profile still says how to show it
      {"plain.png", true, unchanged, false},
      {"grey-profile.jpg", true, unchanged, false},
      {"damaged-profile.jpg", true, unchanged, false},
  };
  for (const auto& c : cases) {
    settings_.remove_exif = c.strip;
    const ProcessResult result = run(dir_ / c.name);
    ASSERT_TRUE(result.success) << *result.errorMessage;
    MagickWandPtr written = test::read_wand(result.outputPath);
    const test::Rgba p = test::pixel_at(written.get(), 10, 10);
    const std::string label = std::string(c.name) + (c.strip ? " stripped" : " kept");
    // A tolerance of 3 absorbs JPEG and conversion rounding.
    EXPECT_NEAR(p.r, c.expected.r, 3) << label;
    EXPECT_NEAR(p.g, c.expected.g, 3) << label;
    EXPECT_NEAR(p.b, c.expected.b, 3) << label;
    size_t length = 0;
    // The profile blob is the caller's to free. It is null when the image has no ICC profile.
    unsigned char* profile = MagickGetImageProfile(written.get(), "icc", &length);
    EXPECT_EQ(profile != nullptr, c.keeps_profile) << label;
    MagickRelinquishMemory(profile);
  }
}

}  // namespace
}  // namespace vexlo::image
