/*
 * Serves the app's embedded, Brotli-compressed web assets by path and picks a content type for
 * each. serve looks the path up with a linear scan. It falls back to the start page for "/" and
 * for any unknown path, then decompresses the asset. The content type comes from sniffing the
 * bytes first and from the extension second.
 */
#include "config/assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <cctype>

#include "core/failure.hpp"

namespace vexlo::config {
namespace {

bool starts_with_html(std::string_view bytes) {
  // Skips a UTF-8 byte order mark and then any leading whitespace before testing.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  while (!bytes.empty() && std::isspace(static_cast<unsigned char>(bytes.front())))
    bytes.remove_prefix(1);
  // Only the file's bytes are lower-cased; the prefixes are already written in lower case.
  const auto starts_with_nocase = [&](std::string_view prefix) {
    if (bytes.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(bytes[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts_with_nocase("<!doctype html") || starts_with_nocase("<html");
}

std::string_view extension_of(std::string_view key) {
  const auto slash = key.rfind('/');
  const auto dot = key.rfind('.');
  // A dot before the last slash belongs to a folder name, so "/a.b/c" has no extension; the dot is
  // kept, so "/app.js" gives ".js".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return key.substr(dot);
}

}  // namespace

std::string content_type_for(std::string_view key, std::string_view bytes) {
  // Sniffing wins over the extension: a PNG signature or an HTML start decides the type whatever
  // the key ends with.
  if (bytes.substr(0, 8) == "\x89PNG\r\n\x1a\n") return "image/png";
  if (starts_with_html(bytes)) return "text/html";
  struct ByExtension {
    std::string_view extension;
    std::string_view type;
  };
  // Module scripts only run when served with a JavaScript type.
  static constexpr ByExtension kTypes[] = {
      {".html", "text/html"},   {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},     {".svg", "image/svg+xml"},     {".png", "image/png"},
      {".ico", "image/x-icon"}, {".json", "application/json"}, {".woff2", "font/woff2"},
      {".jpg", "image/jpeg"},   {".webp", "image/webp"},
  };
  const std::string_view extension = extension_of(key);
  // Compared case-sensitively, so ".JS" falls through to application/octet-stream.
  for (const auto& entry : kTypes) {
    if (entry.extension == extension) return std::string(entry.type);
  }
  return "application/octet-stream";
}

std::vector<std::string_view> AssetTable::keys() const {
  std::vector<std::string_view> keys;
  for (const auto& entry : entries_) keys.push_back(entry.key);
  return keys;
}

const EmbeddedAsset* AssetTable::find(std::string_view key) const {
  // Linear search; the first entry with a matching key wins.
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [key](const EmbeddedAsset& entry) { return entry.key == key; });
  return it == entries_.end() ? nullptr : &*it;
}

std::string AssetTable::decode(const EmbeddedAsset& asset) {
  // The buffer is sized from the recorded original size; any decoder failure, or a decoded length
  // that differs from it, throws Failure.
  std::string bytes(asset.original_size, '\0');
  size_t size = bytes.size();
  const auto result = BrotliDecoderDecompress(asset.size, asset.data, &size,
                                              reinterpret_cast<uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != asset.original_size) {
    throw Failure("Failed to decompress asset " + std::string(asset.key));
  }
  return bytes;
}

std::optional<ServedAsset> AssetTable::serve(std::string_view path) const {
  // For "/" and for any path not in the table the start page is served, so page routes still load
  // the app; only a missing start page gives nullopt.
  const EmbeddedAsset* asset = path == "/" ? nullptr : find(path);
  if (asset == nullptr) asset = find(kStartPageKey);
  if (asset == nullptr) return std::nullopt;
  ServedAsset served{std::string(asset->key), decode(*asset), {}};
  served.content_type = content_type_for(served.key, served.bytes);
  return served;
}

}  // namespace vexlo::config
