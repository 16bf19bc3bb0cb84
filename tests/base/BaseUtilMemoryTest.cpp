/*
 * Checks the block allocator of BaseUtil: single zeroed blocks with a length in front, two-level
 * arrays whose own header tells how many rows they have, and three-level arrays. Each test
 * allocates, looks at sizes and contents, and hands the block to the free call that matches its
 * depth.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Base/BaseUtil.h"

namespace {

bool allZero(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

TEST(BaseMalloc, BlockIsZeroedAlignedAndCarriesItsLength) {
  char* p = BaseUtil::BaseMalloc(10);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(BaseUtil::BaseMallocSize(p), 10);
  int32_t header;
  std::memcpy(&header, p - 4, 4);  // the four bytes in front hold the length
  EXPECT_EQ(header, 10);
  EXPECT_TRUE(allZero(p, 10));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
  BaseUtil::BaseFree(p);
  BaseUtil::BaseFree(nullptr);
  EXPECT_EQ(BaseUtil::BaseMalloc(0), nullptr);
  EXPECT_EQ(BaseUtil::BaseMalloc(-5), nullptr);
}

TEST(BaseMalloc, BlockArrayHeaderCountsItsRows) {
  char** rows = BaseUtil::BaseMallocXX(3, 4, 2);
  ASSERT_NE(rows, nullptr);
  // The size is in bytes: three row pointers make 24 where a pointer has 8 bytes, and
  // BaseBlockCount turns that back into 3.
  EXPECT_EQ(BaseUtil::BaseMallocSize(rows), 3 * static_cast<int>(sizeof(char*)));
  EXPECT_EQ(BaseUtil::BaseBlockCount(rows), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(BaseUtil::BaseMallocSize(rows[i]), 8);
    EXPECT_TRUE(allZero(rows[i], 8));
  }
  BaseUtil::BaseFreeXX(rows);

  EXPECT_EQ(BaseUtil::BaseMallocXX(0, 4, 2), nullptr);
  EXPECT_EQ(BaseUtil::BaseMallocXX(-1, 4, 2), nullptr);
  // One row would need 2^20 * 2^20 = 2^40 bytes, far more than the 32-bit length header can
  // express.
  EXPECT_EQ(BaseUtil::BaseMallocXX(4, 1 << 20, 1 << 20), nullptr);  // too large for one row
  BaseUtil::BaseFreeXX<char>(nullptr);
}

TEST(BaseMalloc, ThreeLevelArrayIsFreedCompletely) {
  int*** cube = BaseUtil::BaseMallocXXX<int>(2, 3, 4);
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(BaseUtil::BaseBlockCount(cube), 2);
  EXPECT_EQ(BaseUtil::BaseBlockCount(cube[1]), 3);
  cube[1][2][3] = 7;  // last element of the last row is inside its block
  EXPECT_EQ(BaseUtil::BaseMallocSize(cube[1][2]), 4 * static_cast<int>(sizeof(int)));
  BaseUtil::BaseFreeXXX(cube);  // LeakSanitizer checks nothing is left
}

}  // namespace
