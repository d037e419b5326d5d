/*
 * Picks the font a watermark text is drawn with. The text's drawable characters become a
 * fontconfig character set, and the family is looked up in ImageMagick's type list. A fontconfig
 * request is built from the family, plus the listed font's weight and slant, and fontconfig's
 * sorted candidates are walked. The listed name comes back when its own glyph file covers every
 * character. Otherwise the result is the first candidate file that covers them all, or else the
 * one covering the most.
 */
#include "image/ops/font_choice.hpp"

#include <fontconfig/fontconfig.h>
#include <wand/MagickWand.h>

#include <climits>
#include <memory>
#include <optional>

namespace vexlo::image {
namespace {

// These deleters let unique_ptr release each fontconfig or ImageMagick object with that library's
// own destroy call.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ExceptionDeleter {
  void operator()(ExceptionInfo* exception) const { DestroyExceptionInfo(exception); }
};
struct TypeListDeleter {
  // Only the array returned by GetTypeInfoList is released here.
  void operator()(const TypeInfo** list) const { RelinquishMagickMemory(list); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using CharSetPtr = std::unique_ptr<FcCharSet, CharSetDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

// The characters that need a glyph; control characters have none in any font.
CharSetPtr characters_of(std::string_view text) {
  CharSetPtr set(FcCharSetCreate());
  const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    FcChar32 c = 0;
    const int used =
        FcUtf8ToUcs4(bytes, &c, static_cast<int>(std::min<std::size_t>(left, INT_MAX)));
    if (used <= 0) {  // not UTF-8: the byte stands for nothing drawable
      ++bytes;
      --left;
      continue;
    }
    // Example: "A\tB" adds 0x41 and 0x42 but not the tab 0x09; DEL 0x7f and the C1 range 0x80 to
    // 0x9f are skipped too.
    if (c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0)) FcCharSetAddChar(set.get(), c);
    bytes += used;
    left -= static_cast<std::size_t>(used);
  }
  return set;
}

// A font of the library's own list, as the font picker offers them.
struct ListedFont {
  // The path of the file the listed font draws from, compared later with fontconfig's FC_FILE.
  std::string glyphs;
  std::string family;
  StyleType style = NormalStyle;
  // OpenType scale, where 400 is regular.
  std::size_t weight = 400;
};

// Exact, case-sensitive match on the list name; an empty name, a null list or no match gives
// nullopt, and the family is then used only as a family name.
std::optional<ListedFont> listed_font(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::unique_ptr<ExceptionInfo, ExceptionDeleter> exception(AcquireExceptionInfo());
  std::size_t count = 0;
  std::unique_ptr<const TypeInfo*, TypeListDeleter> types(
      GetTypeInfoList("*", &count, exception.get()));
  for (std::size_t i = 0; types && i < count; ++i) {
    const TypeInfo* type = types.get()[i];
    if (type->name == nullptr || name != type->name) continue;
    return ListedFont{type->glyphs ? type->glyphs : "", type->family ? type->family : "",
                      type->style, type->weight};
  }
  return std::nullopt;
}

// What fontconfig is asked for: the family (and, for a listed font, its
// weight and slant) and the text's characters.
PatternPtr request_for(std::string_view family, const std::optional<ListedFont>& listed,
                       const FcCharSet* characters) {
  PatternPtr pattern(FcPatternCreate());
  // A listed font asks fontconfig for its recorded family, not for the list name.
  const std::string name(listed ? std::string_view(listed->family) : family);
  // c_str() would cut a name at an embedded NUL, so such a name, like an empty one, adds no family
  // at all.
  if (!name.empty() && name.find('\0') == std::string::npos) {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  }
  if (listed) {
    // Example: OpenType weight 400 maps to fontconfig's regular weight, 80.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                        FcWeightFromOpenType(static_cast<int>(listed->weight)));
    if (listed->style == ItalicStyle) FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ITALIC);
    if (listed->style == ObliqueStyle) {
      FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_OBLIQUE);
    }
  }
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters);
  // FcFontSort expects a pattern that has gone through both substitutions, so both run before the
  // pattern is returned.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

std::string file_of(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return {};
  return reinterpret_cast<const char*>(file);
}

// Example: text {A, B, é} against a font lacking é gives 2; a font without a charset counts 0.
int covered_count(FcPattern* font, const FcCharSet* characters) {
  FcCharSet* has = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) return 0;
  return static_cast<int>(FcCharSetIntersectCount(characters, has));
}

}  // namespace

std::string font_for_text(std::string_view family, std::string_view text) {
  const std::optional<ListedFont> listed = listed_font(family);
  const CharSetPtr characters = characters_of(text);
  // With empty or all-control text this is 0, so the first candidate with a file matches at once.
  const int needed = static_cast<int>(FcCharSetCount(characters.get()));
  const PatternPtr request = request_for(family, listed, characters.get());

  FcResult result = FcResultNoMatch;
  // Untrimmed, the set keeps every candidate in closeness order.
  const FontSetPtr sorted(FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result));
  // With no candidates, a listed name is still returned for ImageMagick to resolve; any other
  // family gives empty, which means the library default.
  if (!sorted) return listed ? std::string(family) : std::string();

  // The chosen font itself when it has every character.
  for (int i = 0; listed && i < sorted->nfont; ++i) {
    // Returns the list name rather than the file, so ImageMagick draws with its own entry.
    if (file_of(sorted->fonts[i]) == listed->glyphs &&
        covered_count(sorted->fonts[i], characters.get()) == needed) {
      return std::string(family);
    }
  }
  // Else the closest font that has them all, or failing that the one that
  // has the most of them.
  std::string best;
  // Starting at -1 lets the first font with a file win even when it covers nothing.
  int best_count = -1;
  for (int i = 0; i < sorted->nfont; ++i) {
    const std::string file = file_of(sorted->fonts[i]);
    if (file.empty()) continue;
    const int count = covered_count(sorted->fonts[i], characters.get());
    // Example: needed 3 with coverage 2, 3 returns the second; with 2, 1 the first is kept, since
    // a tie never replaces the closer font.
    if (count == needed) return file;
    if (count > best_count) {
      best = file;
      best_count = count;
    }
  }
  return best;
}

}  // namespace vexlo::image
