#pragma once
// The image library's own threads while batch runs work on several images at
// once: each image gets its share of the cores, so the two levels together do
// not ask for more threads than there are cores.
#include <cstddef>

namespace vexlo::image {

// Holds the library's per-operation thread limit at `threads_per_image` for
// its lifetime. The limit is process-wide: with several runs at once the
// smallest share holds, and the library's own limit returns when the last
// share ends. Other image work meanwhile (previews, single images) runs with
// the same limit, which changes its speed, never its result.
class LibraryThreadShare {
 public:
  explicit LibraryThreadShare(std::size_t threads_per_image);
  ~LibraryThreadShare();
  LibraryThreadShare(const LibraryThreadShare&) = delete;
  LibraryThreadShare& operator=(const LibraryThreadShare&) = delete;

 private:
  std::size_t threads_;
};

}  // namespace vexlo::image
