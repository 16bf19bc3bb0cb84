#include "Base/BaseUtil.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
// The data of a block starts this far after the allocation so that it keeps
// the allocator's alignment; the length sits in the last four header bytes.
constexpr size_t kBlockHeader =
    alignof(std::max_align_t) < sizeof(int32_t) ? sizeof(int32_t) : alignof(std::max_align_t);
}  // namespace

// ---- memory blocks ----------------------------------------------------------

int BaseUtil::BlockBytes(long long a, long long b) {
  if (a < 0 || b < 0) return -1;
  const long long bytes = a * b;  // both fit in int, so no overflow here
  return bytes > INT_MAX - static_cast<long long>(kBlockHeader) ? -1 : static_cast<int>(bytes);
}

char* BaseUtil::BaseMalloc(int len) {
  if (len <= 0 || static_cast<size_t>(len) > SIZE_MAX - kBlockHeader) return nullptr;
  auto* base = static_cast<char*>(std::calloc(1, kBlockHeader + static_cast<size_t>(len)));
  if (!base) return nullptr;
  const int32_t n = len;
  std::memcpy(base + kBlockHeader - sizeof n, &n, sizeof n);
  return base + kBlockHeader;
}

void BaseUtil::BaseFree(void* p) {
  if (!p) return;
  std::free(static_cast<char*>(p) - kBlockHeader);
}

int BaseUtil::BaseMallocSize(const void* p) {
  if (!p) return 0;
  int32_t n;
  std::memcpy(&n, static_cast<const char*>(p) - sizeof n, sizeof n);
  return n;
}

void BaseUtil::BaseMemcpy(void* dst, const void* src, int len) {
  if (dst && src && len > 0) std::memcpy(dst, src, static_cast<size_t>(len));
}

void BaseUtil::BaseMemset(void* buf, int value, int len) {
  if (buf && len > 0) std::memset(buf, value, static_cast<size_t>(len));
}
