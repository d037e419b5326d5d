#pragma once
// The font a text mark is drawn with: the chosen family when it has the
// text's characters, otherwise the installed font that fontconfig finds
// closest to that family among those that have them.
#include <string>
#include <string_view>

namespace vexlo::image {

// A name from the library's font list when that font has every character of
// `text`; otherwise the path of a font file that fontconfig matched for the
// family and the text. `family` is either a name from the library's list or
// a family name ("Arial"); any other text only weighs as a family name and
// never names a file. Empty when no font is installed at all: the library
// then uses its own default.
std::string font_for_text(std::string_view family, std::string_view text);

}  // namespace vexlo::image
