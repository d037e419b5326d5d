/*
 * Builds the list of named extension filters offered by the image file picker. The filters are
 * kept once in a function-local static table of string_views. image_picker_filters copies them
 * into owned FileFilter strings on each call. It keeps table order, which is the order the picker
 * offers them.
 */
#include "commands/picker_filters.hpp"

#include <string_view>

namespace vexlo::commands {
namespace {

// The views point into string literals, so every entry stays valid for the life of the program.
struct FilterEntry {
  std::string_view name;
  std::vector<std::string_view> extensions;
};

const std::vector<FilterEntry>& filter_entries() {
  // The static is built on the first call, with initialisation made thread-safe by the language,
  // and never rebuilt. The first entry gathers common formats and the second, "*", stands for
  // every file. Some extensions therefore appear both there and in their own format's entry, and
  // one entry can list several extensions, such as jpg and jpeg.
  static const std::vector<FilterEntry> entries{
      {"Common Image Formats", {"avif", "bmp",  "exr", "gif",  "heic", "heif", "j2c", "j2k", "jp2",
                                "jpg",  "miff", "mng", "pbm",  "pgm",  "png",  "pnm", "ppm", "psd",
                                "svg",  "tga",  "tif", "tiff", "webp", "xbm",  "xpm", "xwd"}},
      {"All Images", {"*"}},
      {"AAI (AAI)", {"aai"}},
      {"ART (PFS: 1st Publisher)", {"art"}},
      {"Ashlar (Ashlar)", {"ashlar"}},
      {"AVS (AVS X image)", {"avs"}},
      {"Bayer (Bayer)", {"bayer"}},
      {"BMP (Windows Bitmap)", {"bmp"}},
      {"BGR (Raw BGR)", {"bgr"}},
      {"Braille (Braille)", {"braille"}},
      {"CALS (CALS Type 1)", {"cals"}},
      {"Caption (Caption)", {"caption"}},
      {"CIN (Cineon)", {"cin"}},
      {"CIP (Cisco IP phone)", {"cip"}},
      {"Clipboard (Clipboard)", {"clipboard"}},
      {"CLIP (CLIP)", {"clip"}},
      {"CMYK (Raw CMYK)", {"cmyk"}},
      {"Cube (Cube)", {"cube"}},
      {"CUT (CUT)", {"cut"}},
      {"DCM (DICOM)", {"dcm"}},
      {"DDS (DirectDraw Surface)", {"dds"}},
      {"Debug (Debug)", {"debug"}},
      {"DIB (Windows DIB)", {"dib"}},
      {"DJVU (DjVu)", {"djvu"}},
      {"DMR (DMR)", {"dmr"}},
      {"DOT (Graphviz)", {"dot"}},
      {"DPS (DPS)", {"dps"}},
      {"DPX (Digital Picture Exchange)", {"dpx"}},
      {"DNG (Digital Negative)", {"dng"}},
      {"EMF (Windows EMF)", {"emf"}},
      {"EPT (EPT)", {"ept"}},
      {"EXR (OpenEXR)", {"exr"}},
      {"Farbfeld (Farbfeld)", {"farbfeld"}},
      {"FAX (Group3/Group4 Fax)", {"fax"}},
      {"FITS (Flexible Image Transport System)", {"fits"}},
      {"FL32 (FL32)", {"fl32"}},
      {"FLIF (Free Lossless Image Format)", {"flif"}},
      {"FPX (FlashPix)", {"fpx"}},
      {"FTXT (FTXT)", {"ftxt"}},
      {"GIF (Graphics Interchange Format)", {"gif"}},
      {"Gradient (Gradient)", {"gradient"}},
      {"GRAY (Raw Gray)", {"gray"}},
      {"Hald (Hald)", {"hald"}},
      {"HDR (Radiance)", {"hdr"}},
      {"HEIC (High Efficiency Image Format)", {"heic", "heif"}},
      {"Histogram (Histogram)", {"histogram"}},
      {"HRZ (HRZ)", {"hrz"}},
      {"HTML (HTML)", {"html"}},
      {"ICO (Windows Icon)", {"ico"}},
      {"JPEG (Joint Photographic Experts Group)", {"jpg", "jpeg"}},
      {"JP2 (JPEG 2000)", {"jp2", "j2k"}},
      {"MSL (Magick Scripting Language)", {"msl"}},
      {"PCX (ZSoft PCX)", {"pcx"}},
      {"PGM/PPM/PBM/PNM (Portable anymap)", {"pbm", "pgm", "pnm", "ppm"}},
      {"PNG (Portable Network Graphics)", {"png"}},
      {"PSD (Adobe Photoshop)", {"psd"}},
      {"SVG (Scalable Vector Graphics)", {"svg"}},
      {"TGA (Truevision TGA)", {"tga"}},
      {"TIFF (Tagged Image File Format)", {"tiff", "tif"}},
      {"WebP (WebP)", {"webp"}},
      {"XCF (GIMP XCF)", {"xcf"}},
  };
  return entries;
}

}  // namespace

// Builds fresh copies on every call, so callers may change or keep the result without touching the
// shared table.
std::vector<FileFilter> image_picker_filters() {
  std::vector<FileFilter> filters;
  for (const auto& entry : filter_entries()) {
    FileFilter filter{std::string(entry.name), {}};
    // Each view becomes its own std::string inside the filter.
    for (const auto extension : entry.extensions) filter.extensions.emplace_back(extension);
    filters.push_back(std::move(filter));
  }
  return filters;
}

}  // namespace vexlo::commands
