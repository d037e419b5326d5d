#include "image/magick/library_threads.hpp"

#include <wand/MagickWand.h>

#include <mutex>
#include <set>

namespace vexlo::image {
namespace {

// The shares of the runs going on, and the limit the library had before the
// first of them.
struct Shares {
  std::mutex mutex;
  std::multiset<std::size_t> active;
  MagickSizeType library_limit = 0;
};

Shares& shares() {
  static Shares instance;
  return instance;
}

}  // namespace

LibraryThreadShare::LibraryThreadShare(std::size_t threads_per_image)
    : threads_(threads_per_image) {
  Shares& all = shares();
  const std::lock_guard lock(all.mutex);
  if (all.active.empty()) all.library_limit = MagickGetResourceLimit(ThreadResource);
  all.active.insert(threads_);
  MagickSetResourceLimit(ThreadResource, *all.active.begin());
}

LibraryThreadShare::~LibraryThreadShare() {
  Shares& all = shares();
  const std::lock_guard lock(all.mutex);
  all.active.erase(all.active.find(threads_));
  MagickSetResourceLimit(ThreadResource,
                         all.active.empty() ? all.library_limit : *all.active.begin());
}

}  // namespace vexlo::image
