/*
 * Writes a block of memory to a file in one call and reports failure as text. Opening cuts off the
 * old content, so a failure part way cannot bring it back; the incomplete file is removed instead.
 */
#include "eng/base/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace eng {

void ignoreFileSizeSignal() {
  static const bool once = [] {
    struct sigaction now {};
    // Ignored, the signal no longer ends the process and write() fails with an error instead. A
    // handler installed by someone else is left alone.
    if (sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) std::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)once;
}

bool writeWholeFile(const std::string& path, const void* data, size_t size, std::string& why) {
  ignoreFileSizeSignal();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const auto* bytes = static_cast<const char*>(data);
  size_t done = 0;
  int error = 0;
  while (done < size && error == 0) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    // write() may take fewer bytes than asked: 100 bytes can go as 60 and then 40. EINTR leaves
    // error at 0, so the same bytes are tried again.
    if (n > 0) done += static_cast<size_t>(n);
    else if (n == 0) error = ENOSPC;
    else if (errno != EINTR) error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return true;
  why = std::strerror(error);
  // A device or pipe opened by path must not be deleted.
  if (regular) ::unlink(path.c_str());
  return false;
}

}  // namespace eng
