#include "image/run/batch_bounds.hpp"

#include <sched.h>
#include <unistd.h>
#include <wand/MagickWand.h>

#include <algorithm>
#include <thread>

#include "image/io/input_file.hpp"
#include "image/magick/magick_env.hpp"

namespace vexlo::image {
namespace {

// The cores this process may run on (a CPU mask set by the user or a
// container counts), at least one.
std::size_t usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    return std::max(1, CPU_COUNT(&set));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

std::uint64_t physical_memory() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
}

}  // namespace

BatchBounds batch_bounds(const AppDir& app_dir, std::size_t image_count) {
  BatchBounds bounds;
  const std::size_t cores = usable_cores();
  // Decoding and encoding run on one thread per image, so images rather than
  // the library's threads fill the cores: one image per core. A short run
  // gives each of its images a share of the cores for the library's own
  // threads (resizing and compositing), and the product never exceeds the
  // cores.
  bounds.workers = std::clamp<std::size_t>(image_count, 1, cores);
  bounds.library_threads = std::max<std::size_t>(1, cores / bounds.workers);
  // Room for every worker to pick up its next image while the image to be
  // placed next is still in work, and no further: work ahead is lost when the
  // run is cancelled.
  bounds.ahead = 2 * bounds.workers;
  // A quarter of the machine's memory, and never more than the library keeps
  // in memory before it moves pixels to files on disk (much slower, and
  // limited in size, so images in work together could fail where one alone
  // would not). The image that is next to be placed always starts, so an
  // image larger than the budget is still processed, alone.
  bounds.memory_budget = physical_memory() / 4;
  init_imagemagick_env_once(app_dir);
  if (!imagemagick_missing()) {
    bounds.memory_budget =
        std::min<std::uint64_t>(bounds.memory_budget, MagickGetResourceLimit(MemoryResource));
  }
  return bounds;
}

std::uint64_t working_set_estimate(const std::string& path) {
  // The decoded image, and as much again for the copies that resizing,
  // layer preparation and the mark make of it while the source is still held.
  constexpr std::uint64_t kBytesPerPixel = sizeof(PixelPacket) + sizeof(IndexPacket);
  return 2 * kBytesPerPixel * input_pixel_count(path);
}

}  // namespace vexlo::image
