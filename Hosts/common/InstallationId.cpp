#include "InstallationId.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "eng/base/Log.h"

namespace host {
namespace {

constexpr size_t kDigits = 32;

bool wellFormed(const std::string& id) {
  if (id.size() != kDigits) return false;
  for (char c : id)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

// The identifier in the file, if the name holds a plain file with one.
// Opened without waiting (a FIFO planted there would wait for a writer)
// and read only when it is a plain file.
std::optional<std::string> readId(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::array<char, kDigits + 2> buf{};
  size_t got = 0;
  for (ssize_t n; got < buf.size() && (n = read(fd, buf.data() + got, buf.size() - got)) > 0;)
    got += static_cast<size_t>(n);
  close(fd);
  std::string id(buf.data(), got);
  if (!id.empty() && id.back() == '\n') id.pop_back();
  if (!wellFormed(id)) return std::nullopt;
  return id;
}

std::optional<std::string> randomId() {
  std::array<unsigned char, kDigits / 2> bytes{};
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  std::string id;
  for (unsigned char b : bytes) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    id += two;
  }
  return id;
}

// A private file beside `path` holding `id`, written whole; its name, or
// empty.
std::string writeTemporary(const std::string& path, const std::string& id) {
  std::string temporary = path + "-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);  // 0600, O_EXCL
  if (fd < 0) return "";
  const std::string line = id + "\n";
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && fsync(fd) == 0;
  close(fd);
  if (written) return temporary;
  unlink(temporary.c_str());
  return "";
}

// While a damaged identifier is repaired, the others wait: an exclusive
// lock on a file beside it (an open-file lock, which the Java host's
// FileChannel.lock also respects). Released when the descriptor closes; -1
// when there is no such lock to take (the repair then goes on without).
int lockRepair(const std::string& path) {
  const std::string name = path + ".lock";
  const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  int locked = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    while ((locked = fcntl(fd, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR) {
    }
  if (locked == 0) return fd;
  close(fd);
  return -1;
}

// The name holds something damaged, or not a plain file. Of several callers
// repairing it at once, the first to hold the lock replaces it; the others
// then find its identifier there. rename() replaces the name itself, never
// what a link there points to.
std::optional<std::string> replaceDamaged(const std::string& path, const std::string& temporary,
                                          const std::string& fresh) {
  const int lock = lockRepair(path);
  std::optional<std::string> result = readId(path);
  if (!result && (link(temporary.c_str(), path.c_str()) == 0 || rename(temporary.c_str(), path.c_str()) == 0)) {
    ENG_LOGW("host::installationId, %s was damaged and is made anew", path.c_str());
    result = fresh;
  } else if (!result) {
    ENG_LOGW("host::installationId, cannot write %s: %s", path.c_str(), std::strerror(errno));
  }
  if (lock >= 0) close(lock);
  return result;
}

}  // namespace

std::string installationId(const std::string& folder) {
  const std::string path = folder + (folder.empty() || folder.back() != '/' ? "/" : "") + kInstallationIdFile;
  if (auto id = readId(path)) return *id;
  const std::optional<std::string> fresh = randomId();
  const std::string temporary = fresh ? writeTemporary(path, *fresh) : "";
  if (temporary.empty()) {
    ENG_LOGW("host::installationId, cannot keep an identifier in %s: %s", folder.c_str(), std::strerror(errno));
    return "";
  }
  // link() never replaces: when another process got there first, its
  // identifier is the installation's.
  std::string result = *fresh;
  if (link(temporary.c_str(), path.c_str()) != 0) {
    if (auto theirs = readId(path)) result = *theirs;
    else if (auto repaired = replaceDamaged(path, temporary, *fresh)) result = *repaired;
    else result.clear();
  }
  unlink(temporary.c_str());
  return result;
}

}  // namespace host
