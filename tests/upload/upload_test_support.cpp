/*
 * Prepares the image library and the picture data for upload tests. It points ImageMagick at the
 * build's folder once, makes small encoded pictures in memory and links that folder into a test
 * directory. UploadFixture sets the library up before anything else, gives the server options a
 * loopback local address when none is set, and starts the server through the command runner. start
 * must run before port_args is used, since port stays 0 until then.
 */
#include "upload_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "image/magick/magick_env.hpp"
#include "image/magick/wand.hpp"

namespace vexlo::test {

// Throwing stops a test outright instead of letting it check uploads with no library.
void use_built_imagemagick() {
  image::init_imagemagick_env_once(AppDir{bin_dir()});
  if (image::imagemagick_missing()) throw std::runtime_error("no ImageMagick-7 beside the tests");
}

std::string image_bytes(const std::string& coder) {
  use_built_imagemagick();
  const auto wand = image::new_magick_wand();
  const auto color = image::new_pixel_wand();
  PixelSetColor(color.get(), "#3366cc");
  MagickNewImage(wand.get(), 8, 6, color.get());
  MagickSetImageFormat(wand.get(), coder.c_str());
  std::size_t size = 0;
  // A null blob means the picture could not be encoded in that format, and the buffer must be
  // freed by MagickRelinquishMemory, so it is copied first.
  unsigned char* blob = MagickGetImageBlob(wand.get(), &size);
  if (blob == nullptr) throw std::runtime_error("cannot make a " + coder + " picture");
  std::string bytes(reinterpret_cast<const char*>(blob), size);
  MagickRelinquishMemory(blob);
  return bytes;
}

std::string jpeg_bytes(std::size_t size) {
  // The picture is encoded once per process; jpeg_bytes(5000) appends 'j' bytes after it up to
  // 5000, and a smaller size returns it unchanged.
  static const std::string picture = image_bytes("JPEG");
  std::string bytes = picture;
  if (size > bytes.size()) bytes.resize(size, 'j');
  return bytes;
}

void link_imagemagick(const std::filesystem::path& dir) {
  std::filesystem::create_directory_symlink(std::filesystem::absolute(bin_dir() / "ImageMagick-7"),
                                            dir / "ImageMagick-7");
}

UploadFixture::UploadFixture(upload::ServerOptions options) {
  use_built_imagemagick();
  if (!options.local_address) options.local_address = [] { return std::string("127.0.0.1"); };
  runner.server_state.set_options(std::move(options));
}

void UploadFixture::start() {
  // Port 0 lets the system pick, so the answer echoes port 0 and the real port is read back from
  // server_state.
  EXPECT_EQ(runner.value("start_http_server", R"({"port":0})"), "http://localhost:0");
  port = runner.server_state.port().value_or(0);
  ASSERT_NE(port, 0);
}

std::vector<std::filesystem::path> UploadFixture::stored_files() const {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code overload, a missing uploads folder gives an empty list instead of
  // throwing; sorting keeps the order the same between runs.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "uploads", error)) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> UploadFixture::event_names() {
  std::vector<std::string> names;
  for (const auto& [name, payload] : runner.events.take()) names.push_back(name);
  return names;
}

}  // namespace vexlo::test
