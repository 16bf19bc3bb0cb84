// Damaged files kept aside for a look later: each under a name of its own,
// never over another copy, also when two games keep one at the same moment.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "Base/BaseUtil.h"

namespace {

// rename() that never replaces what is at `to` (false with errno EEXIST
// then): a second game keeping its damaged copy at the same moment takes
// the next name instead of this one.
bool renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without it: a link is made only where nothing is.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // Not a file (a folder in the file's place) and no link: the plain way.
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string BaseUtil::damagedCopyName(const std::string& fullPath, int n) {
  return fullPath + ".damaged" + (n > 1 ? "." + std::to_string(n) : std::string());
}

std::string BaseUtil::keepDamagedCopy(const std::string& fullPath, int copies) {
  for (int n = 1; n <= copies; ++n) {
    const std::string target = damagedCopyName(fullPath, n);
    if (renameNoReplace(fullPath, target)) return target;
    if (errno != EEXIST) return std::string();
  }
  errno = EEXIST;
  return std::string();
}
