/*
 * Encodes a square 8-bit grey picture as PNG bytes in memory with libpng. encode_grey_png points
 * one row pointer at each line of the pixel buffer and calls write_png, whose on_write callback
 * appends encoded chunks to the output string. Any libpng error longjmps back into write_png,
 * which frees its structures and returns false; the message left in WriteContext then becomes a
 * Failure.
 */
#include "upload/png_writer.hpp"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "core/failure.hpp"

namespace vexlo::upload {
namespace {

// libpng reports errors by longjmp; this state is plain data so that no
// destructor is skipped by the jump.
struct WriteContext {
  std::string* out;
  // Zero-filled at creation and each copy stops one byte short, so the text stays null-terminated.
  char error[256];
};

void on_error(png_structp png, png_const_charp message) {
  auto* context = static_cast<WriteContext*>(png_get_error_ptr(png));
  std::strncpy(context->error, message, sizeof context->error - 1);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

void on_write(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<WriteContext*>(png_get_io_ptr(png));
  try {
    context->out->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    // A C++ exception must not unwind through libpng's C frames, so a failed append becomes a
    // libpng error instead.
    png_error(png, "out of memory");
  }
}

void on_flush(png_structp) {}

// Returns false with context.error filled on failure.
bool write_png(WriteContext& context, png_bytep* rows, std::uint32_t side) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, on_error, on_warning);
  if (png == nullptr) {
    std::strncpy(context.error, "cannot create the PNG writer", sizeof context.error - 1);
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    std::strncpy(context.error, "cannot create the PNG header", sizeof context.error - 1);
    return false;
  }
  // Returns non-zero when on_error jumps back here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &context, on_write, on_flush);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encode_grey_png(const std::vector<std::uint8_t>& pixels, std::uint32_t side) {
  std::string out;
  WriteContext context{&out, {}};
  std::vector<png_bytep> rows(side);
  for (std::uint32_t y = 0; y < side; ++y) {
    // Row y begins y*side bytes in; with side 168, row 2 begins at byte 336.
    rows[y] = const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * side);
  }
  if (!write_png(context, rows.data(), side)) {
    throw Failure(std::string("Failed to encode PNG: ") + context.error);
  }
  return out;
}

}  // namespace vexlo::upload
