/*
 * Checks that version_parts always yields three numbers: missing or unreadable parts become zero,
 * and anything after the third part is ignored.
 */
#include "shell/automation.hpp"

#include <gtest/gtest.h>

namespace vexlo::shell {
namespace {

TEST(Automation, GivesTheSessionTheVersionAsThreeNumbers) {
  const struct {
    const char* text;
    std::array<guint64, 3> parts;
  } cases[] = {
      {"1.0.0", {1, 0, 0}}, {"5.0.1", {5, 0, 1}},   {"2.10", {2, 10, 0}},  {"", {0, 0, 0}},
      {"1.x.3", {1, 0, 3}}, {"1.2.3.4", {1, 2, 3}}, {"-1.2.3", {0, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(version_parts(c.text), c.parts) << c.text;
}

}  // namespace
}  // namespace vexlo::shell
