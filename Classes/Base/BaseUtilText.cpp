/*
 * Works on C strings and ints: splits a line into buffers the caller owns, reads numbers from text
 * and writes them back, and copies, compares and searches strings. The four splitters share
 * splitInto and differ in whether they terminate a part and where they learn its capacity.
 * strToInt and strToFloat read whatever strIsNULL accepts as zero. No state is kept between calls,
 * and functions writing to a bare dst rely on the caller for enough room.
 */
#include "Base/BaseUtil.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Shared walk of strFilt/strFilt2.
int splitInto(const char* s, char sep, char** parts, int count, bool terminate,
              const std::function<int(int)>& capacityOf, bool* cut) {
  if (cut) *cut = false;
  if (!s || !parts || count <= 0) return 0;
  int i = 0;
  int len = 0;
  bool lost = false;
  auto finish = [&](int index) {
    if (terminate && parts[index] && capacityOf(index) > 0) parts[index][len] = '\0';
  };
  for (const char* c = s; *c && i < count; ++c) {
    if (*c == sep) {
      finish(i);
      ++i;
      len = 0;
      continue;
    }
    // One byte is held back for a terminator even when none is written: capacity 4 takes "abc" of
    // "abcd" and reports the cut. Text meant for a null part counts as cut too, but the field
    // keeps its index.
    if (parts[i] && len + 1 < capacityOf(i)) {
      parts[i][len++] = *c;
    } else {
      lost = true;
    }
  }
  if (i < count) {
    finish(i);
  } else {
    lost = true;  // stopped at the count-th separator: the rest is dropped
  }
  if (cut) *cut = lost;
  // Fields are counted, not separators: with room for three parts, "a,b" gives 2 and an empty
  // string gives 1, its single empty field.
  return i < count ? i + 1 : count;
}

// Negating as unsigned gives INT_MIN its magnitude 2147483648, where -n would overflow.
unsigned magnitude(int n) { return n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n); }

}  // namespace

// ---- text and numbers -------------------------------------------------------

bool BaseUtil::strIsNULL(const char* s) {
  return !s || s[0] == '\0' || std::strcmp(s, "null") == 0 || std::strcmp(s, "Null") == 0 ||
         std::strcmp(s, "NULL") == 0;
}

// An empty string passes, as no character fails the test; a sign or a decimal point does not.
bool BaseUtil::strIsNum(const char* s) {
  if (!s) return false;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

int BaseUtil::ClampToInt(long long v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

// Reading stops at the first character that is no digit, so "12ab" gives 12. Where long is wider
// than int, the clamp keeps the cast from changing the value.
int BaseUtil::strToInt(const char* s) {
  if (strIsNULL(s)) return 0;
  const long v = std::strtol(s, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

float BaseUtil::strToFloat(const char* s) {
  if (strIsNULL(s)) return 0.0f;
  return static_cast<float>(std::strtod(s, nullptr));
}

std::string BaseUtil::intToStr(int n) { return std::to_string(n); }

// fmt must take exactly one int; a result over 63 characters is cut to fit.
std::string BaseUtil::intToText(const char* fmt, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, n);
  return buf;
}

// Parts get no terminator here, so a caller reading them as C strings has to zero the buffers
// first.
int BaseUtil::strFilt2(const char* s, char sep, char** parts, int count, int partCapacity, bool* cut) {
  return splitInto(
      s, sep, parts, count, false, [partCapacity](int) { return partCapacity; }, cut);
}

int BaseUtil::strFilt(const char* s, char sep, char** parts, int count, int partCapacity, bool* cut) {
  return splitInto(
      s, sep, parts, count, true, [partCapacity](int) { return partCapacity; }, cut);
}

// Capacity is asked for each part separately, so the buffers may differ in size; a cut is not
// reported.
int BaseUtil::strFilt2(const char* s, char sep, char** parts, int count) {
  return splitInto(
      s, sep, parts, count, false, [parts](int i) { return BaseMallocSize(parts[i]); }, nullptr);
}

int BaseUtil::strFilt(const char* s, char sep, char** parts, int count) {
  return splitInto(
      s, sep, parts, count, true, [parts](int i) { return BaseMallocSize(parts[i]); }, nullptr);
}

int BaseUtil::strFilt_NumString(const char* s, int* values, int max) {
  if (!s || !values) return 0;
  constexpr int kMaxDigits = 31;
  const size_t len = std::strlen(s);
  size_t pos = 0;
  int stored = 0;
  while (pos < len && stored < max) {
    size_t run = 0;
    while (pos + run < len && s[pos + run] >= '0' && s[pos + run] <= '9') ++run;
    // A run of 32 digits loses its first one here; the 31 left fit the buffer, and strToInt then
    // clamps them.
    if (run > static_cast<size_t>(kMaxDigits)) {
      ++pos;  // too long to hold: retry from the next character
      continue;
    }
    if (run > 0) {
      char digits[kMaxDigits + 1] = {};
      std::memcpy(digits, s + pos, run);
      values[stored++] = strToInt(digits);
    }
    // The extra step passes the character that ended the run. Signs separate like any other
    // character: "3,-14" gives 3 and 14.
    pos += run + 1;
  }
  return stored;
}

int BaseUtil::strSpecilCout(const char* s, char c) {
  if (!s) return 0;
  int n = 0;
  for (; *s; ++s)
    if (*s == c) ++n;
  return n;
}

// A sign is not counted: -120 gives 3. Zero gives 0, because the loop never runs.
int BaseUtil::GetNumLen(int n) {
  int digits = 0;
  for (unsigned m = magnitude(n); m > 0; m /= 10) ++digits;
  return digits;
}

// INT_MIN has no positive counterpart in an int, so it becomes INT_MAX.
int BaseUtil::mathAbs(int n) { return n == INT_MIN ? INT_MAX : (n < 0 ? -n : n); }

void BaseUtil::SwapInt(int* a, int* b) {
  if (!a || !b) return;
  const int t = *a;
  *a = *b;
  *b = t;
}

// ---- C strings ----------------------------------------------------------------

int BaseUtil::BaseStrlen(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

void BaseUtil::BaseStrcpy(char* dst, const char* src) {
  if (dst) std::strcpy(dst, src ? src : "");
}

void BaseUtil::BaseStrcat(char* dst, const char* src) {
  if (dst && src) std::strcat(dst, src);
}

// Strings of different length give -1 whichever is longer, so the result is good for testing
// equality, not for sorting.
int BaseUtil::BaseStrcmp(const char* a, const char* b) {
  const int la = BaseStrlen(a);
  if (la != BaseStrlen(b)) return -1;
  return la == 0 ? 0 : std::memcmp(a, b, static_cast<size_t>(la));
}

// end is exclusive: "candy" from 1 to 3 gives "an". dst is emptied before src is measured, so the
// two must not overlap, and it needs room for end - start + 1 bytes.
void BaseUtil::BaseStrsub(const char* src, int start, int end, char* dst) {
  if (!dst) return;
  dst[0] = '\0';
  const int len = BaseStrlen(src);
  if (start < 0) start = 0;
  if (end > len) end = len;
  if (end <= start) return;
  std::memcpy(dst, src + start, static_cast<size_t>(end - start));
  dst[end - start] = '\0';
}

int BaseUtil::BaseStrindexof(const char* s, int from, char c) {
  const int len = BaseStrlen(s);
  if (from < 0) from = 0;
  for (int i = from; i < len; ++i)
    if (s[i] == c) return i;
  return -1;
}

// buf needs 10 bytes: the remainder has at most nine digits, plus the terminator. 1234567890 is
// written as 234567890, and a negative number as 0.
void BaseUtil::BaseItoc(char* buf, int n) {
  if (!buf) return;
  std::snprintf(buf, 10, "%d", n < 0 ? 0 : n % 1000000000);
}

int BaseUtil::BaseCtoi(const char* s) {
  if (!s) return 0;
  unsigned value = 0;  // wraps instead of overflowing on long input
  for (; *s; ++s) value = value * 10u + static_cast<unsigned>(*s - '0');
  return static_cast<int>(value);
}

int BaseUtil::BaseStrwid(const char* s) { return 12 * BaseStrlen(s); }
int BaseUtil::BaseCharwid(char) { return 12; }

// ---- code pages -------------------------------------------------------------

int BaseUtil::UTF8ToGB2312(const char*, int, char*, int) { return 0; }
int BaseUtil::GB2312ToUTF8(const char*, int, char*, int) { return 0; }
