#pragma once
// How much of the machine a batch run takes: how many images it works on at
// once, how far it may run ahead of the image being placed, and how much
// memory the images in work may hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/app_dir.hpp"

namespace vexlo::image {

struct BatchBounds {
  std::size_t workers = 1;          // images prepared at the same time
  std::size_t ahead = 1;            // images started but not yet placed, at most
  std::uint64_t memory_budget = 0;  // bytes that images in work may hold
  std::size_t library_threads = 1;  // the image library's own threads per image
};

// The bounds for a run of `image_count` images on this machine; see the
// definition for how each is chosen.
BatchBounds batch_bounds(const AppDir& app_dir, std::size_t image_count);

// What the image at `path` is expected to occupy while it is worked on, from
// its header; 0 when its header cannot be read (such an image fails early).
std::uint64_t working_set_estimate(const std::string& path);

}  // namespace vexlo::image
