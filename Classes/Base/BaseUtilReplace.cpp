// Replacing a file whole: each write goes through a copy of its own beside
// the file, and the rename is the one step that publishes it. Two games on
// one folder thus never meet in each other's copy; the last rename wins.
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "Base/BaseUtil.h"
#include "eng/base/FileWrite.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace {

// What every copy of `fullPath` is named after; the older writer's one
// shared name (".tmp" alone) starts the same.
std::string copyPrefix(const std::string& fullPath) { return fullPath + ".tmp"; }

// A name no other writer uses: the process and a random part, so neither a
// second game on the folder nor another thread picks it.
std::string copyName(const std::string& fullPath) {
  static std::atomic<unsigned> counter{0};
  unsigned random = 0;
  if (getrandom(&random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random))
    random = static_cast<unsigned>(std::time(nullptr)) * 2654435761u;
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, "-%ld-%08x%x", static_cast<long>(getpid()), random, counter++);
  return copyPrefix(fullPath) + suffix;
}

// Made new and exclusively, never through a link; -1 (errno set) when no
// name could be made.
int createCopy(const std::string& fullPath, std::string& name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    name = copyName(fullPath);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool BaseUtil::writeFileReplacing(const std::string& fullPath, const void* data, size_t len) {
  if (fullPath.empty() || (!data && len > 0)) return false;
  eng::ignoreFileSizeSignal();
  std::string copy;
  const int fd = createCopy(fullPath, copy);
  if (fd < 0) {
    ENG_LOGW("BaseUtil::writeFileReplacing, cannot create a copy beside %s: %s", fullPath.c_str(),
             std::strerror(errno));
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  bool ok = true;
  while (ok && done < len) {
    const ssize_t n = ::write(fd, bytes + done, len - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename makes it the only copy.
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(copy.c_str(), fullPath.c_str()) == 0;
  if (!ok) {
    ENG_LOGW("BaseUtil::writeFileReplacing, cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
    ::unlink(copy.c_str());
    return false;
  }
  // Make the rename itself durable.
  const std::string dir = eng::FileUtils::directoryOf(fullPath);
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  removeLeftoverCopies(fullPath);
  return true;
}

int BaseUtil::removeLeftoverCopies(const std::string& fullPath) {
  if (fullPath.empty()) return 0;  // no file, no folder: nothing of ours anywhere
  const std::string dir = eng::FileUtils::directoryOf(fullPath);
  const std::string prefix = copyPrefix(fullPath).substr(dir.size());
  DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!folder) return 0;
  const int dirFd = ::dirfd(folder);
  const time_t now = std::time(nullptr);
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    struct stat st {};
    // A copy another game is writing now is young; one a minute old was cut short.
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
        now - st.st_mtime < kLeftoverCopySeconds)
      continue;
    if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(folder);
  return removed;
}
