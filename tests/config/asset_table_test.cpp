/*
 * Checks the embedded web build against the build folder on disk. Every file must be present,
 * decode to the same bytes and be served with a fitting content type. A path with no asset falls
 * back to the start page, and a corrupt entry fails to decode. content_type_for prefers recognised
 * file contents over the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "config/assets.hpp"
#include "core/failure.hpp"
#include "support/temp_dir.hpp"

namespace vexlo::config {
namespace {

namespace fs = std::filesystem;

// Path to the built web files, set by the build.
const fs::path kDist = VEXLO_EMBEDDED_DIST;

std::set<std::string> dist_keys() {
  std::set<std::string> keys;
  // Keys are "/" plus the path relative to the folder, with forward slashes, the same form the
  // table uses.
  for (const auto& entry : fs::recursive_directory_iterator(kDist)) {
    if (entry.is_regular_file())
      keys.insert("/" + fs::relative(entry.path(), kDist).generic_string());
  }
  return keys;
}

TEST(AssetTable, EveryFileOfTheWebBuildComesBackByteForByte) {
  const AssetTable table(embedded_assets());
  std::set<std::string> keys;
  for (const auto key : table.keys()) keys.emplace(key);
  // The two are compared as sets, so the table may have no extra file and miss none.
  ASSERT_EQ(keys, dist_keys());
  for (const auto& key : keys) {
    const EmbeddedAsset* asset = table.find(key);
    ASSERT_NE(asset, nullptr) << key;
    // The stored form may be larger than the original by less than 64 bytes.
    EXPECT_LT(asset->size, asset->original_size + 64) << key;
    EXPECT_EQ(AssetTable::decode(*asset), test::read_file(kDist / key.substr(1))) << key;
  }
}

TEST(AssetTable, HoldsOneScriptAndOneStyleSheetThatTheStartPageLoads) {
  const AssetTable table(embedded_assets());
  std::vector<std::string> scripts;
  std::vector<std::string> sheets;
  for (const auto key : table.keys()) {
    if (!key.starts_with("/assets/")) continue;
    if (key.ends_with(".js")) scripts.emplace_back(key);
    if (key.ends_with(".css")) sheets.emplace_back(key);
  }
  ASSERT_EQ(scripts.size(), 1u);
  ASSERT_EQ(sheets.size(), 1u);
  const std::string start_page = table.serve("/")->bytes;
  // The start page names each file in quotes, so this script and this sheet are the ones it loads.
  EXPECT_NE(start_page.find("\"" + scripts[0] + "\""), std::string::npos);
  EXPECT_NE(start_page.find("\"" + sheets[0] + "\""), std::string::npos);
}

TEST(AssetTable, ServesEachKindWithItsContentType) {
  const AssetTable table(embedded_assets());
  for (const auto key : table.keys()) {
    const auto served = table.serve(key);
    ASSERT_TRUE(served) << key;
    EXPECT_EQ(served->key, key);
    std::string expected;
    if (key.ends_with(".html")) expected = "text/html";
    if (key.ends_with(".js")) expected = "text/javascript";
    if (key.ends_with(".css")) expected = "text/css";
    if (key.ends_with(".png")) expected = "image/png";
    if (key.ends_with(".svg")) expected = "image/svg+xml";
    // Other extensions are not checked here.
    if (!expected.empty()) {
      EXPECT_EQ(served->content_type, expected) << key;
    }
  }
  EXPECT_EQ(table.serve("/splashscreen.html")->content_type, "text/html");
  EXPECT_EQ(table.serve("/logo.png")->content_type, "image/png");
}

TEST(AssetTable, RootAndAddressesWithoutAnAssetGetTheStartPage) {
  const AssetTable table(embedded_assets());
  const std::string start_page = test::read_file(kDist / "index.html");
  // Page routes, names of missing files, the bare assets folder and a path below a file all get
  // index.html.
  for (const char* path : {"/", "/library", "/settings", "/logs", "/index.html", "/missing.js",
                           "/assets/missing.css", "/assets/", "/logo.png/x"}) {
    const auto served = table.serve(path);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(served->key, "/index.html") << path;
    EXPECT_EQ(served->content_type, "text/html") << path;
    EXPECT_EQ(served->bytes, start_page) << path;
  }
}

TEST(AssetTable, FailsOnACorruptEntryAndWithoutAStartPage) {
  static const unsigned char kGarbage[] = {0xff, 0x00, 0x12, 0x34};
  const EmbeddedAsset entries[] = {{"/page.html", kGarbage, sizeof kGarbage, 100}};
  // Bytes that do not decode throw Failure.
  EXPECT_THROW(AssetTable::decode(entries[0]), Failure);
  // Building a table with that entry does not throw; with no start page, neither the root nor an
  // unknown path is served.
  const AssetTable table(entries);
  EXPECT_FALSE(table.serve("/"));
  EXPECT_FALSE(table.serve("/other"));
}

TEST(ContentType, BytesOfAKnownFormatWinOverTheExtension) {
  struct Case {
    const char* key;
    std::string bytes;
    const char* type;
  };
  const Case cases[] = {
      {"/logo.bin", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png"},
      {"/page", "<!DOCTYPE html><html></html>", "text/html"},
      {"/page.txt", "\xEF\xBB\xBF  \n<html lang=\"en\">", "text/html"},
      {"/a/app.js", "export {}", "text/javascript"},
      {"/a/app.css", "body{}", "text/css"},
      {"/icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
      {"/notes.v2/readme", "plain", "application/octet-stream"},
      {"/data", "", "application/octet-stream"},
  };
  // PNG bytes win over the .bin extension, and HTML is found after a byte order mark and
  // whitespace. Without a known format the extension decides. "/notes.v2/readme" has no extension
  // because its dot is in a folder name, so it gets application/octet-stream, as do empty bytes.
  for (const auto& c : cases) EXPECT_EQ(content_type_for(c.key, c.bytes), c.type) << c.key;
}

}  // namespace
}  // namespace vexlo::config
