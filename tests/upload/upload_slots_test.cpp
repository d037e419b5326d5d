#include "upload/upload_slots.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vexlo {
namespace {

using namespace std::chrono_literals;
using upload::SlotRules;
using upload::UploadSlots;

const UploadSlots::Clock::time_point kStart{};

// Three places, two per address; judged after a second, giving way below
// 1000 bytes a second.
constexpr SlotRules kRules{3, 2, std::chrono::milliseconds(1000), 1000};

// Takes a place and records in `gave_way` the name of each upload told to
// give way.
UploadSlots::Slot take(UploadSlots& slots, const std::string& address, const std::string& name,
                       std::vector<std::string>& gave_way,
                       UploadSlots::Clock::time_point now = kStart) {
  return slots.take(address, now, [&gave_way, name] { gave_way.push_back(name); });
}

TEST(UploadSlots, HoldsTheBoundsWhileNoUploadCanBeJudged) {
  UploadSlots slots(kRules);
  std::vector<std::string> gave_way;
  auto a1 = take(slots, "10.0.0.1", "a1", gave_way);
  auto a2 = take(slots, "10.0.0.1", "a2", gave_way);
  EXPECT_TRUE(a1 && a2);
  EXPECT_FALSE(take(slots, "10.0.0.1", "a3", gave_way)) << "the address's share is taken";
  auto b1 = take(slots, "10.0.0.2", "b1", gave_way);
  EXPECT_TRUE(b1);
  // Nothing sent yet, but none has run long enough to be judged.
  EXPECT_FALSE(take(slots, "10.0.0.3", "c1", gave_way, kStart + 999ms)) << "every place is taken";
  EXPECT_TRUE(gave_way.empty());

  a1.release();
  EXPECT_EQ(slots.in_use(), 2u);
  EXPECT_TRUE(take(slots, "10.0.0.3", "c1", gave_way, kStart + 999ms));
  EXPECT_TRUE(gave_way.empty());
}

TEST(UploadSlots, TheSlowestJudgedUploadBelowTheRateGivesWay) {
  UploadSlots slots(kRules);
  std::vector<std::string> gave_way;
  auto slow = take(slots, "10.0.0.1", "slow", gave_way);
  auto slower = take(slots, "10.0.0.2", "slower", gave_way);
  auto fast = take(slots, "10.0.0.3", "fast", gave_way);
  // Over two seconds: 750, 250 and 2500 bytes a second.
  slow.add_received(1500);
  slower.add_received(500);
  fast.add_received(5000);
  const auto later = kStart + 2s;

  auto phone = take(slots, "10.0.0.9", "phone", gave_way, later);
  EXPECT_TRUE(phone);
  EXPECT_EQ(gave_way, std::vector<std::string>{"slower"});
  slower = {};  // its place went to the phone already
  EXPECT_EQ(slots.in_use(), 3u);

  auto second = take(slots, "10.0.0.8", "second", gave_way, later);
  EXPECT_TRUE(second);
  EXPECT_EQ(gave_way, (std::vector<std::string>{"slower", "slow"}));
  // Left: one upload above the rate and two too young to judge.
  EXPECT_FALSE(take(slots, "10.0.0.7", "third", gave_way, later));
  EXPECT_EQ(gave_way.size(), 2u);
  EXPECT_EQ(slots.in_use(), 3u);
}

TEST(UploadSlots, AnAddressAtItsShareMakesRoomOnlyFromItsOwnUploads) {
  UploadSlots slots(SlotRules{4, 2, std::chrono::milliseconds(1000), 1000});
  std::vector<std::string> gave_way;
  auto own_slow = take(slots, "10.0.0.1", "own slow", gave_way);
  auto own_fast = take(slots, "10.0.0.1", "own fast", gave_way);
  auto other = take(slots, "10.0.0.2", "other", gave_way);
  own_slow.add_received(1000);
  own_fast.add_received(100'000);
  // The other address's upload is the slowest of all, yet not the one asked.
  const auto later = kStart + 2s;
  auto own_new = take(slots, "10.0.0.1", "own new", gave_way, later);
  EXPECT_TRUE(own_new);
  EXPECT_EQ(gave_way, std::vector<std::string>{"own slow"});
  own_slow = {};

  // The address's remaining uploads are fast or too young: refused, though a
  // place is free for other addresses.
  auto again = take(slots, "10.0.0.1", "own again", gave_way, later);
  EXPECT_FALSE(again);
  EXPECT_TRUE(take(slots, "10.0.0.3", "elsewhere", gave_way, later));
  EXPECT_EQ(gave_way.size(), 1u);
}

}  // namespace
}  // namespace vexlo
