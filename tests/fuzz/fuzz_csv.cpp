// CSV parsing of arbitrary bytes, then every cell read as text and numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "Base/BaseUtil.h"
#include "Base/CSVParse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CSVParse table;
  table.parseText(std::string(reinterpret_cast<const char*>(data), size));
  long sum = 0;
  const int rows = table.getDataSize();
  for (int r = -1; r <= rows; ++r) {
    for (int c = -1; c < 64; ++c) {
      const char* cell = table.getData(r, c);
      if (!cell) __builtin_trap();  // cells are never null
      sum += BaseUtil::strToInt(cell) + static_cast<long>(BaseUtil::strToFloat(cell) != 0);
      sum += static_cast<long>(std::strlen(cell));
    }
  }
  return sum == -1 ? 1 : 0;
}
