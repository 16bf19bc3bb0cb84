/*
 * Tries once for an exclusive flock on a file in the data folder and settles the outcome in the
 * constructor. The winner writes its process number into the file and keeps the descriptor open
 * until destruction; a loser reads that number and closes its descriptor. The lock alone decides
 * who has the folder, the number is only information.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "eng/base/Log.h"

namespace host {
namespace {

// One byte of the zeroed buffer is never read into, so strtol always meets an end. An empty file,
// or text that does not start with a positive number, gives 0.
long readHolder(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  const long pid = std::strtol(buf, nullptr, 10);
  return pid > 0 ? pid : 0;
}

void writeHolder(int fd) {
  const std::string line = std::to_string(getpid()) + "\n";
  // Emptied first, so that a short number leaves no rest of a longer one behind it.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size()))
    ENG_LOGW("plindor: cannot note this process in the lock file: %s", std::strerror(errno));
}

}  // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
  std::error_code madeOrThere;
  std::filesystem::create_directories(folder, madeOrThere);  // a new folder is locked from its start
  const std::string path = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + kDataFolderLockFile;
  // With O_NOFOLLOW a symbolic link under this name makes the open fail, and the outcome stays
  // Unavailable.
  m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (m_fd < 0) {
    ENG_LOGW("plindor: cannot make the lock file %s (%s): another game on this folder would go unnoticed", path.c_str(),
             std::strerror(errno));
    return;
  }
  int locked;
  do locked = flock(m_fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    m_outcome = Outcome::Held;
    writeHolder(m_fd);
    return;
  }
  if (errno == EWOULDBLOCK) {
    m_outcome = Outcome::HeldElsewhere;
    m_holder = readHolder(m_fd);
  } else {
    ENG_LOGW("plindor: cannot lock %s: %s", path.c_str(), std::strerror(errno));
  }
  close(m_fd);
  m_fd = -1;
}

DataFolderLock::~DataFolderLock() {
  if (m_fd >= 0) close(m_fd);  // closing lets the lock go
}

}  // namespace host
