// The sim host's script lines as read, without running a game.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SimCommand.h"

TEST(SimScript, WaitsRoundUpToWholeFramesAndTheLongestStopsAtTheLargestCount) {
  struct Case { double seconds; long frames; };
  // 0.001 s is 0.06 of a frame and rounds up to 1. With a 64-bit long, 1e17 s gives 6e18 frames,
  // which still fits; 1e18 s would give 6e19, so it stops at LONG_MAX.
  for (Case c : {Case{0, 0}, Case{1.0, 60}, Case{1.0 / 60, 1}, Case{0.001, 1}, Case{4.5, 270},
                 Case{1e17, 6000000000000000000L}, Case{1e18, LONG_MAX}, Case{8.4e55, LONG_MAX}}) {
    EXPECT_EQ(sim::framesForSeconds(c.seconds), c.frames) << c.seconds;
  }
  std::string error;
  auto wait = sim::parseSimLine("wait 84444444444444444444444444444444444444444444444444444444.5", 1, error);
  // Stops here on a refused line, since wait is dereferenced next.
  ASSERT_TRUE(wait.has_value()) << error;
  EXPECT_EQ(sim::framesForSeconds(wait->seconds), LONG_MAX);
}
