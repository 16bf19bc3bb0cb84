#pragma once
// Writing a file whole, with every failure seen: a full disk, a file-size
// limit, an error that only closing the file reports.
#include <cstddef>
#include <string>

namespace eng {

// Under a file-size limit (ulimit -f) a write past it would end the process
// with SIGXFSZ; ignored, the write fails with EFBIG like any failed write. A
// handler that the host set is left alone. Once per process is enough.
void ignoreFileSizeSignal();

// Writes `size` bytes to `path` (made, or emptied first). False, with the
// reason in `why`, when any of it fails; a regular file it was writing is
// then removed, so no empty or cut-short file is left for a good one.
bool writeWholeFile(const std::string& path, const void* data, size_t size, std::string& why);

}  // namespace eng
