/*
 * Turns bare names into paths in the writable folder and checks, reads or writes what is there.
 * The save operations go through getSavPath, whose result lives in one shared buffer, so each uses
 * the path before another call can replace it. An empty path means there is nothing to open, and
 * callers stop on it.
 */
#include "Base/BaseUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace {

char g_savPath[BaseUtil::kSavPathSize];
char g_fileName[BaseUtil::kFileNameSize];
char g_deviceId[BaseUtil::kDeviceIdSize];

// Joins a and b into buf; false (and buf emptied) when the whole does not fit.
bool joinInto(char* buf, size_t size, const char* a, const char* b) {
  const size_t la = std::strlen(a);
  const size_t lb = std::strlen(b);
  buf[0] = '\0';
  // The extra byte is the terminator: a 1024-byte buffer takes at most 1023 bytes of text.
  if (la + lb + 1 > size) return false;
  std::memcpy(buf, a, la);
  std::memcpy(buf + la, b, lb);
  buf[la + lb] = '\0';
  return true;
}

bool isRegularFile(const char* path) {
  // lstat describes a link itself rather than its target, so a link to a regular file still fails
  // the test.
  struct stat st {};
  return ::lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// ---- files and paths --------------------------------------------------------

const char* BaseUtil::getSavPath(const char* name) {
  g_savPath[0] = '\0';
  if (!name) return g_savPath;
  const std::string& dir = eng::FileUtils::instance().writablePath();
  if (dir.empty()) return g_savPath;  // no folder: no path, rather than one in the working folder
  if (!joinInto(g_savPath, sizeof g_savPath, dir.c_str(), name)) {
    ENG_LOGW("BaseUtil::getSavPath, path too long for %s", name);
  }
  return g_savPath;
}

std::string BaseUtil::getPath(const char* name) {
  if (!name) return std::string();
  return eng::FileUtils::instance().fullPathForFilename(name);
}

bool BaseUtil::hasFile(const char* name) {
  const char* path = getSavPath(name);
  return path[0] != '\0' && isRegularFile(path);
}

bool BaseUtil::hasResFile(const char* name) { return name && eng::FileUtils::instance().isFileExist(getPath(name)); }

int BaseUtil::writeFile(const char* name, const void* data, int len) {
  // An empty write is refused, so this call cannot replace a save with a zero-length file.
  if (!data || len <= 0) return -1;
  const char* path = getSavPath(name);
  if (path[0] == '\0') return -1;
  return writeFileReplacing(path, data, static_cast<size_t>(len)) ? 0 : -1;
}

int BaseUtil::readFile(const char* name, void* buf, int len) {
  if (!buf || len <= 0) return -1;
  const char* path = getSavPath(name);
  if (path[0] == '\0') return -1;
  FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  std::fread(buf, 1, static_cast<size_t>(len), f);
  std::fclose(f);
  return 0;
}

bool BaseUtil::readRegularFile(const std::string& fullPath, std::vector<uint8_t>& out) {
  out.clear();
  // O_NONBLOCK lets the open return at once on a pipe without a writer; O_NOFOLLOW makes it fail
  // when the last path component is a link.
  const int fd = ::open(fullPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // The type is asked of the open descriptor, not the path, so it belongs to the very file read
  // below even if the name is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  uint8_t buf[16384];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero is the end of the file and counts as success; a negative count is a read error.
      ok = n == 0;
      break;
    }
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  // A read that fails midway hands back nothing rather than the first part.
  if (!ok) out.clear();
  return ok;
}

const char* BaseUtil::getFileName(const char* a, const char* b) {
  g_fileName[0] = '\0';
  if (strIsNULL(a) || strIsNULL(b)) return nullptr;
  if (!joinInto(g_fileName, sizeof g_fileName, a, b)) {
    ENG_LOGW("BaseUtil::getFileName, joined name too long");
    return nullptr;
  }
  return g_fileName;
}

const char* BaseUtil::deviceId() {
  g_deviceId[0] = '\0';
  return g_deviceId;
}
