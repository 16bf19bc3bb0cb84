#include "InstallationId.h"

#include <fcntl.h>
#include <sys/random.h>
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
std::optional<std::string> readId(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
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
    if (auto theirs = readId(path)) {
      result = *theirs;
    } else if (rename(temporary.c_str(), path.c_str()) == 0) {
      // Damaged, or not a plain file: rename replaces the name itself,
      // never what a link there points to.
      ENG_LOGW("host::installationId, %s was damaged and is made anew", path.c_str());
      return result;
    } else {
      ENG_LOGW("host::installationId, cannot write %s: %s", path.c_str(), std::strerror(errno));
      result.clear();
    }
  }
  unlink(temporary.c_str());
  return result;
}

}  // namespace host
