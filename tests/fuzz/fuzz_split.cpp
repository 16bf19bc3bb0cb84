// Drop-list and number splitting: 32 parts of 32 bytes, as the game uses them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Base/BaseUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two bytes go to the separator and the number limit; an input of just those two runs on with
  // empty text.
  if (size < 2) return 0;
  const char sep = static_cast<char>(data[0]);
  // The remainder is 0 to 39, so the limit stays below the 40 slots of values: a byte of 83 gives
  // 3.
  const int max = data[1] % 40;
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

  char** parts = BaseUtil::BaseMallocXX(32, 32, 1);
  const int count = BaseUtil::BaseBlockCount(parts);
  const int n2 = BaseUtil::strFilt2(text.c_str(), sep, parts, count);
  if (n2 < 0 || n2 > count) __builtin_trap();
  for (int i = 0; i < count; ++i) {
    if (strnlen(parts[i], 32) >= 32) __builtin_trap();  // always terminated
    std::memset(parts[i], 0x7F, 32);                    // strFilt must terminate on its own
  }
  const int n = BaseUtil::strFilt(text.c_str(), sep, parts, count);
  if (n != n2) __builtin_trap();
  // Stops at n, unlike the loop above, because parts past it may still hold the 0x7F fill with no
  // terminator.
  for (int i = 0; i < n; ++i)
    if (strnlen(parts[i], 32) >= 32) __builtin_trap();
  BaseUtil::BaseFreeXX(parts);

  int values[40];
  const int found = BaseUtil::strFilt_NumString(text.c_str(), values, max);
  if (found < 0 || found > max) __builtin_trap();
  (void)BaseUtil::strToInt(text.c_str());
  return 0;
}
