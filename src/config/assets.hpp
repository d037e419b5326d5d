#pragma once
// The table of embedded web assets as the shell serves it: the root and every
// address that names no asset answer with the start page, so the web app's
// own routes load the app when opened directly.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/embedded_assets.hpp"

namespace vexlo::config {

inline constexpr std::string_view kStartPageKey = "/index.html";

struct ServedAsset {
  std::string key;
  std::string bytes;
  std::string content_type;
};

// From the bytes where they identify a known format (PNG, HTML), otherwise
// from the key's extension.
std::string content_type_for(std::string_view key, std::string_view bytes);

class AssetTable {
 public:
  explicit AssetTable(std::span<const EmbeddedAsset> entries) : entries_(entries) {}

  std::vector<std::string_view> keys() const;
  const EmbeddedAsset* find(std::string_view key) const;

  // The decompressed bytes; throws Failure when the entry is corrupt.
  static std::string decode(const EmbeddedAsset& asset);

  // The asset for a request path: "/" and unknown paths give the start page;
  // nothing only when the table has no start page.
  std::optional<ServedAsset> serve(std::string_view path) const;

 private:
  std::span<const EmbeddedAsset> entries_;
};

}  // namespace vexlo::config
