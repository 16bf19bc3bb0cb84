// Zip archives as the resources' archive reads them: opened from arbitrary
// bytes, every member it keeps has a safe name and is read whole, within a
// limit, never past the size it declares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "eng/base/Log.h"
#include "platform/ArchiveSource.h"
#include "platform/ResourceRead.h"

namespace {
// Small, so a member that claims or unpacks to much costs nothing.
constexpr uint64_t kLimit = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogLevel(eng::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto archive = eng::ArchiveSource::openMemory(data, size, why);
  if (!archive) return 0;
  size_t top = 0;
  for (const std::string& name : archive->fileNames()) {
    if (!eng::ArchiveSource::isSafeMemberName(name) || !archive->isFile(name) || name.back() == '/') __builtin_trap();
    top += name.find('/') == std::string::npos;
    auto stream = archive->open(name, why);
    if (!stream) continue;
    std::vector<uint8_t> bytes;
    const bool read = eng::readWhole(*stream, kLimit, bytes, why);
    if (read ? bytes.size() != stream->declaredSize() : !bytes.empty()) __builtin_trap();
  }
  if (archive->filesIn("").size() != top) __builtin_trap();
  return 0;
}
