/*
 * Draws from the shared generator and checks that a seed fixes the sequence and that floats stay
 * below their upper bound while whole numbers reach theirs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "eng/base/Random.h"

TEST(Random, SeedRepeatsTheDrawsAndRangesHoldTheirBounds) {
  auto& r = eng::Random::instance();
  auto draws = [&] {
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(r.uniform(-2, 3));
    out.push_back(static_cast<float>(r.range(1, 6)));
    return out;
  };
  r.seed(99);
  const auto first = draws();
  r.seed(99);
  EXPECT_EQ(draws(), first);

  bool sawLo = false, sawHi = false;
  // 2000 draws make it all but impossible to miss either end by chance.
  for (int i = 0; i < 2000; ++i) {
    const float u = r.uniform(1, 1.5f);
    EXPECT_GE(u, 1);
    EXPECT_LT(u, 1.5f);
    const float s = r.spread();
    EXPECT_GE(s, -1);
    EXPECT_LT(s, 1);
    const int k = r.range(1, 2);
    sawLo = sawLo || k == 1;
    sawHi = sawHi || k == 2;
    EXPECT_TRUE(k == 1 || k == 2);
  }
  EXPECT_TRUE(sawLo && sawHi) << "both ends of a whole-number range come up";
  EXPECT_EQ(r.range(5, 5), 5);
  // With the bounds reversed, range() gives its first argument.
  EXPECT_EQ(r.range(5, 1), 5);
  EXPECT_EQ(r.uniform(2, 2), 2);
}
