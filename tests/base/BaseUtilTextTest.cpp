/*
 * Checks BaseUtil's text helpers: reading numbers, splitting text into caller-supplied buffers,
 * and small C string functions. Most tests walk a table of inputs and expected results. The
 * splitting tests go through splitWith, which allocates the buffers, splits, copies the parts out
 * and frees the block. The edge cases matter most here: null and empty text, numbers beyond int,
 * and parts that outgrow their buffer or their count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Base/BaseUtil.h"

namespace {

TEST(BaseUtilText, StrIsNullAndNumberReading) {
  struct Case {
    const char* s;
    bool isNull;
    int asInt;
  };
  // Only the listed spellings count as null, so "nULL" is ordinary text that merely reads as 0.
  // Values beyond int are clamped, not wrapped.
  const Case cases[] = {
      {nullptr, true, 0},
      {"", true, 0},
      {"null", true, 0},
      {"Null", true, 0},
      {"NULL", true, 0},
      {"nULL", false, 0},
      {" 42x", false, 42},
      {"-3", false, -3},
      {"12abc", false, 12},
      {"abc", false, 0},
      {"99999999999", false, INT_MAX},
      {"-99999999999", false, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s ? c.s : "(null)");
    EXPECT_EQ(BaseUtil::strIsNULL(c.s), c.isNull);
    EXPECT_EQ(BaseUtil::strToInt(c.s), c.asInt);
  }
  EXPECT_FLOAT_EQ(BaseUtil::strToFloat("2.5"), 2.5f);
  EXPECT_FLOAT_EQ(BaseUtil::strToFloat("NULL"), 0.0f);
  // Empty text passes as a number, so a caller that needs at least one digit must test for that
  // itself.
  EXPECT_TRUE(BaseUtil::strIsNum(""));
  EXPECT_TRUE(BaseUtil::strIsNum("0123"));
  EXPECT_FALSE(BaseUtil::strIsNum("12a"));
  EXPECT_EQ(BaseUtil::intToStr(-15), "-15");
}

// Splits s into at most count parts of 32 bytes each. The returned count goes to *parts, and cut,
// when given, tells whether text was lost.
std::vector<std::string> splitWith(const std::string& s, char sep, int count, int* parts, bool* cut = nullptr) {
  char** buf = BaseUtil::BaseMallocXX(count, 32, 1);
  *parts = BaseUtil::strFilt2(s.c_str(), sep, buf, count, 32, cut);
  // The parts are copied before the block is freed, because buf[i] points into memory that is gone
  // afterwards.
  std::vector<std::string> out;
  for (int i = 0; i < *parts; ++i) out.emplace_back(buf[i]);
  BaseUtil::BaseFreeXX(buf);
  return out;
}

TEST(BaseUtilText, SplitCountsPartsAndDropsTextPastTheLastPart) {
  struct Case {
    const char* s;
    int count;
    std::vector<std::string> parts;
  };
  // Neighbouring separators and a separator at the end each give an empty part. With room for 2,
  // "a,b,c" loses the c; the last part does not become "b,c".
  const Case cases[] = {
      {"a,b,,c", 32, {"a", "b", "", "c"}},
      {"a,b,c", 2, {"a", "b"}},
      {"", 32, {""}},
      {"a,", 32, {"a", ""}},
      {",", 1, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    int n = 0;
    EXPECT_EQ(splitWith(c.s, ',', c.count, &n), c.parts);
    EXPECT_EQ(n, static_cast<int>(c.parts.size()));
  }
  int n = 0;
  EXPECT_EQ(BaseUtil::strFilt2(nullptr, ',', nullptr, 4), 0);
  bool cut = false;
  splitWith("a,b", ',', 32, &n, &cut);
  EXPECT_FALSE(cut);
  splitWith("a,b,c", ',', 2, &n, &cut);
  EXPECT_TRUE(cut);
}

TEST(BaseUtilText, SplitCutsAPartThatDoesNotFitItsBuffer) {
  const std::string longPart(40, 'x');
  int n = 0;
  bool cut = false;
  // The rest of an overlong part is skipped up to the separator, so the next part still starts
  // cleanly at 7.
  auto parts = splitWith(longPart + "-7", '-', 32, &n, &cut);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(parts[0], std::string(31, 'x'));  // room kept for the terminator
  EXPECT_EQ(parts[1], "7");
  EXPECT_TRUE(cut);

  // The block-array form reads each part's room from its header.
  char** buf = BaseUtil::BaseMallocXX(2, 8, 1);
  EXPECT_EQ(BaseUtil::strFilt2((longPart + "-1").c_str(), '-', buf, 2), 2);
  EXPECT_STREQ(buf[0], "xxxxxxx");
  EXPECT_STREQ(buf[1], "1");
  BaseUtil::BaseFreeXX(buf);
}

TEST(BaseUtilText, StrFiltTerminatesPartsItselfStrFilt2RelyOnZeroedBuffers) {
  char a[8], b[8];
  // Filled with z, so the string checks below fail unless a terminator is written after each part.
  std::memset(a, 'z', sizeof a);
  std::memset(b, 'z', sizeof b);
  char* parts[2] = {a, b};
  EXPECT_EQ(BaseUtil::strFilt("ab-c", '-', parts, 2, 8), 2);
  EXPECT_STREQ(a, "ab");
  EXPECT_STREQ(b, "c");
}

TEST(BaseUtilText, NumStringReadsDigitRunsOnly) {
  struct Case {
    const char* s;
    int max;
    std::vector<int> values;
  };
  const std::string digits32(32, '9');
  // The table keeps only a pointer to this text, so the string must outlive it.
  const std::string run32 = "5-" + digits32;
  // A minus is a separator here, not a sign: "-12" gives 12.
  const Case cases[] = {
      {"1-50-3-2", 32, {1, 50, 3, 2}},
      {"-12", 32, {12}},
      {"a1b22c333", 32, {1, 22, 333}},
      {"1,2,3,4", 2, {1, 2}},
      {"", 32, {}},
      // 32 digits do not fit; the run is retried one character later.
      {run32.c_str(), 32, {5, INT_MAX}},  // 31 nines, clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    int values[32] = {};
    const int n = BaseUtil::strFilt_NumString(c.s, values, c.max);
    EXPECT_EQ(std::vector<int>(values, values + n), c.values);
  }
  int v[1];
  EXPECT_EQ(BaseUtil::strFilt_NumString(nullptr, v, 1), 0);
  EXPECT_EQ(BaseUtil::strFilt_NumString("1", nullptr, 1), 0);
}

TEST(BaseUtilText, CStringHelpers) {
  EXPECT_EQ(BaseUtil::BaseStrcmp("abc", "abd"), std::memcmp("abc", "abd", 3));
  // Texts of different length give -1 even when the first is the longer, unlike strcmp.
  EXPECT_EQ(BaseUtil::BaseStrcmp("abc", "ab"), -1);
  EXPECT_EQ(BaseUtil::BaseStrcmp("same", "same"), 0);
  char out[16];
  // The end index is exclusive, and one past the text is clamped to its end.
  BaseUtil::BaseStrsub("abcdef", 1, 4, out);
  EXPECT_STREQ(out, "bcd");
  BaseUtil::BaseStrsub("abc", 2, 99, out);
  EXPECT_STREQ(out, "c");
  // The search starts at index 2, but the result counts from the start of the text.
  EXPECT_EQ(BaseUtil::BaseStrindexof("a,b,c", 2, ','), 3);
  EXPECT_EQ(BaseUtil::BaseStrindexof("a,b", 5, ','), -1);
  BaseUtil::BaseItoc(out, 1234567890);
  EXPECT_STREQ(out, "234567890");
  BaseUtil::BaseItoc(out, 0);
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(BaseUtil::BaseCtoi("1234"), 1234);
  EXPECT_EQ(BaseUtil::BaseStrwid("abc"), 36);
  EXPECT_EQ(BaseUtil::BaseStrwid(nullptr), 0);
  // Zero has length 0, and a sign is not counted. INT_MIN has no positive counterpart in int, yet
  // its 10 digits are counted.
  EXPECT_EQ(BaseUtil::GetNumLen(0), 0);
  EXPECT_EQ(BaseUtil::GetNumLen(-12345), 5);
  EXPECT_EQ(BaseUtil::GetNumLen(INT_MIN), 10);
  EXPECT_EQ(BaseUtil::mathAbs(-7), 7);
  EXPECT_EQ(BaseUtil::strSpecilCout("1-2-3", '-'), 2);
  int a = 1, b = 2;
  BaseUtil::SwapInt(&a, &b);
  // Gives 2 * 10 + 1 = 21 only if both values changed places.
  EXPECT_EQ(a * 10 + b, 21);
  BaseUtil::SwapInt(&a, nullptr);
  EXPECT_EQ(a, 2);
}

}  // namespace
