#pragma once
// Static helpers shared by the whole game.
//
// Sections: memory blocks | files and paths | random numbers | clock |
// text and numbers | C strings | geometry | nodes and sprites | code pages.
//
// Operations returning `const char*` into a static buffer are not re-entrant:
// the next call of the same operation overwrites the result.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/base/Types.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Clip directions for drawing part of a sprite.
enum DrawPercentDir {
  DrawPercentDir_Top = 1,
  DrawPercentDir_Bottom = 2,
  DrawPercentDir_Left = 3,
  DrawPercentDir_Right = 4,
};

class BaseUtil {
 public:
  // ---- memory blocks ----------------------------------------------------
  // A block of n zeroed bytes whose length n sits as a 32-bit int in the four
  // bytes just before the returned address. The data itself is aligned for
  // any type (the header is padded in front), so block arrays of pointers
  // stay properly aligned.
  static char* BaseMalloc(int len);
  static void BaseFree(void* p);
  // Byte length stored in front of a block from BaseMalloc; 0 for null.
  static int BaseMallocSize(const void* p);
  static void BaseMemcpy(void* dst, const void* src, int len);
  static void BaseMemset(void* buf, int value, int len);

  // `count` rows, each a zeroed block of width * elemSize bytes. The element
  // count of the outer block is its byte length / sizeof(T*).
  template <class T = char>
  static T** BaseMallocXX(int count, int width, int elemSize = static_cast<int>(sizeof(T)));
  template <class T>
  static void BaseFreeXX(T** p);
  template <class T = char>
  static T*** BaseMallocXXX(int count, int n, int width, int elemSize = static_cast<int>(sizeof(T)));
  template <class T>
  static void BaseFreeXXX(T*** p);
  template <class T>
  static int BaseBlockCount(T* const* p) {
    return BaseMallocSize(p) / static_cast<int>(sizeof(T*));
  }

  // ---- files and paths --------------------------------------------------
  // Writable folder + name in a 1024-byte buffer. A name that does not fit,
  // or a null name, gives "" (never a cut path that would name another file).
  static const char* getSavPath(const char* name);
  static std::string getPath(const char* name);
  // A regular file in the writable folder (a link, a folder or a pipe of
  // that name is not one: the game never reads through such a thing).
  static bool hasFile(const char* name);
  static bool hasResFile(const char* name);
  static int writeFile(const char* name, const void* data, int len);
  static int readFile(const char* name, void* buf, int len);
  // The whole of a regular file by full path, never through a link; false
  // for anything else (a pipe is not waited on).
  static bool readRegularFile(const std::string& fullPath, std::vector<uint8_t>& out);
  // a + b in a 512-byte buffer; null when either is null-like or the whole
  // does not fit.
  static const char* getFileName(const char* a, const char* b);
  static const char* deviceId();
  // Replaces `fullPath` so that a crash or power cut leaves either the old or
  // the new contents: writes a copy beside it, flushes it to disk, renames it
  // over the old one. False (and the old file untouched) on any failure. The
  // copy has a name of its own, made exclusively (never through a link), so
  // writers at once on one folder never fail each other: the last rename
  // wins. A file-size limit fails the write rather than ending the process.
  // Once written, the copies earlier writes cut short left beside it go.
  static bool writeFileReplacing(const std::string& fullPath, const void* data, size_t len);
  // Removes the copies beside `fullPath` that writes cut short left (older
  // than kLeftoverCopySeconds: a younger one may be another game's, being
  // written); the number removed.
  static int removeLeftoverCopies(const std::string& fullPath);
  static constexpr int kLeftoverCopySeconds = 60;
  // The n-th copy of a damaged file kept aside: ".damaged", ".damaged.2", ...
  static std::string damagedCopyName(const std::string& fullPath, int n);
  // Moves a damaged file aside under the first of its first `copies` names
  // that is free, never replacing one; the name taken, or empty (errno
  // EEXIST when every name was taken).
  static std::string keepDamagedCopy(const std::string& fullPath, int copies);

  // ---- random numbers ---------------------------------------------------
  static int randNum(int unused);
  static int randNum1(int n, int unused);
  static int randNum2(int lo, int hi, int unused);
  // randNum2's numbers from another source of raw draws (`next()` gives a
  // uint32_t): the same draws make the same numbers, and a range that draws
  // nothing (lo or hi below 1, hi below lo) takes no draw.
  template <class Next>
  static int randNum2From(Next&& next, int lo, int hi) {
    if (lo <= 0 || hi <= 0) return 0;
    if (hi < lo) return lo;                      // randNum1 of a non-positive span is 0
    return lo + randIndex(next(), hi - lo + 1);  // both positive: the span fits an int
  }
  // randNum1's mapping of one raw draw onto 0 .. n - 1 (n > 0).
  static int randIndex(uint32_t raw, int n);
  // The one seam for reproducible draws (tests, the sim host's --seed).
  // The game itself never calls these and stays on the system source.
  static void SetRandomSource(std::function<uint32_t()> source);
  static void SeedRandom(uint32_t seed);
  static void UseSystemRandom();

  // ---- clock ------------------------------------------------------------
  // Time() reads the system clock unless a source is set: the one seam for
  // a chosen clock (tests, the sim host). The game itself never sets one.
  static void SetClockSource(std::function<long()> source);
  static void UseSystemClock();
  static long Time();
  static long TimeToDay(long secs);
  static long TimeToHour(long secs);
  static long TimeToMin(long secs);
  static std::string TimeToStr(long secs);
  static int currentTime();

  // ---- text and numbers -------------------------------------------------
  static bool strIsNULL(const char* s);
  static bool strIsNum(const char* s);
  // atoi rules (white space, sign, digits); values beyond int are clamped.
  static int strToInt(const char* s);
  static float strToFloat(const char* s);
  static std::string intToStr(int n);
  // `fmt` with one %d: a label's text ("x%d", "关卡%d"), at most 63 bytes.
  static std::string intToText(const char* fmt, int n);
  // Splits s at each sep into parts[0..count). Each part keeps at most
  // partCapacity - 1 bytes so its zero terminator always fits. Returns the
  // number of parts; *cut (when given) tells whether any text was left out.
  // strFilt2 relies on zeroed parts; strFilt terminates each part itself.
  static int strFilt2(const char* s, char sep, char** parts, int count, int partCapacity, bool* cut = nullptr);
  static int strFilt(const char* s, char sep, char** parts, int count, int partCapacity, bool* cut = nullptr);
  // The same on a block array from BaseMallocXX: each part's capacity is read
  // from its block header.
  static int strFilt2(const char* s, char sep, char** parts, int count);
  static int strFilt(const char* s, char sep, char** parts, int count);
  static int strFilt_NumString(const char* s, int* values, int max);
  static int strSpecilCout(const char* s, char c);
  static int GetNumLen(int n);
  // The nearest int: sums of scores and counts stop at the ends instead of
  // wrapping (compute them in long long, then clamp).
  static int ClampToInt(long long v);
  static int mathAbs(int n);
  static void SwapInt(int* a, int* b);

  // ---- C strings (the caller provides room) -----------------------------
  static int BaseStrlen(const char* s);
  static void BaseStrcpy(char* dst, const char* src);
  static void BaseStrcat(char* dst, const char* src);
  static int BaseStrcmp(const char* a, const char* b);
  static void BaseStrsub(const char* src, int start, int end, char* dst);
  static int BaseStrindexof(const char* s, int from, char c);
  static void BaseItoc(char* buf, int n);
  static int BaseCtoi(const char* s);
  static int BaseStrwid(const char* s);
  static int BaseCharwid(char c);

  // ---- geometry (degrees counter-clockwise from +x, y up) ---------------
  static float Angle2HuDu(float deg);
  static float HuDu2Angle(float rad);
  static float AngleSwitch(float deg);
  static float AngleForLine(eng::Vec2 a, eng::Vec2 b);
  static eng::Vec2 GetLinePoint(eng::Vec2 p, float deg, float dist);
  static float GetPointDistance(eng::Vec2 a, eng::Vec2 b);
  static bool PointInArea(eng::Vec2 a, eng::Vec2 b, float r);
  static bool posEqual(eng::Vec2 a, eng::Vec2 b);
  static bool isUnionRect(const short* a, const short* b);

  // ---- nodes and sprites ---------------------------------------------------
  // The window size in design units (the director's window size).
  static float screenW();
  static float screenH();
  static bool IsShowInTarget(eng::Node* parent, int tag);
  // The box around a node's visible children in its own space (what a
  // widget made of a plate and a text shows); empty without any.
  static eng::Rect ChildrenBox(eng::Node* node);
  // The hit test of a layer, against the sprite's texture rectangle.
  static bool PointInSpriteFrame(eng::Sprite* sprite, eng::Vec2 p);
  static eng::Size GetSpriteImgSize(eng::Sprite* sprite);
  static eng::Size GetSpriteImgSizeInPixels(eng::Sprite* sprite);
  // Shows only `fraction` (0 to 1) of the picture, from the side `dir` names.
  static void SetSpriteDrawPercent(eng::Sprite* sprite, float fraction, DrawPercentDir dir);

  // ---- code pages (no conversion is done) -------------------------------
  static int UTF8ToGB2312(const char* in, int inLen, char* out, int outLen);
  static int GB2312ToUTF8(const char* in, int inLen, char* out, int outLen);

  // a * b as a block length, or -1 when negative or too large for one block.
  static int BlockBytes(long long a, long long b);

  static constexpr int kSavPathSize = 1024;
  static constexpr int kFileNameSize = 512;
  static constexpr int kDeviceIdSize = 512;
};

// ---- block array templates ------------------------------------------------

template <class T>
T** BaseUtil::BaseMallocXX(int count, int width, int elemSize) {
  const int rowBytes = BlockBytes(width, elemSize);
  if (count <= 0 || rowBytes < 0) return nullptr;
  auto** rows = reinterpret_cast<T**>(BaseMalloc(BlockBytes(count, sizeof(T*))));
  if (!rows) return nullptr;
  for (int i = 0; i < count; ++i) {
    rows[i] = reinterpret_cast<T*>(BaseMalloc(rowBytes));
    if (!rows[i] && rowBytes > 0) {
      BaseFreeXX(rows);
      return nullptr;
    }
  }
  return rows;
}

template <class T>
void BaseUtil::BaseFreeXX(T** p) {
  if (!p) return;
  for (int i = 0, n = BaseBlockCount(p); i < n; ++i) {
    BaseFree(p[i]);
    p[i] = nullptr;
  }
  BaseFree(p);
}

template <class T>
T*** BaseUtil::BaseMallocXXX(int count, int n, int width, int elemSize) {
  if (count <= 0) return nullptr;
  auto*** outer = reinterpret_cast<T***>(BaseMalloc(BlockBytes(count, sizeof(T**))));
  if (!outer) return nullptr;
  for (int i = 0; i < count; ++i) {
    outer[i] = BaseMallocXX<T>(n, width, elemSize);
    if (!outer[i] && n > 0) {
      BaseFreeXXX(outer);
      return nullptr;
    }
  }
  return outer;
}

template <class T>
void BaseUtil::BaseFreeXXX(T*** p) {
  if (!p) return;
  for (int i = 0, n = BaseBlockCount(p); i < n; ++i) {
    BaseFreeXX(p[i]);
    p[i] = nullptr;
  }
  BaseFree(p);
}
