/*
 * Chooses the default save folder from the environment and finds out whether a folder can hold a
 * save by really writing a file there. The outcome is a path or a reason in words;
 * sayIfProgressIsNotKept only prints a warning and does not stop the host.
 */
#include "DataFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "eng/base/FileWrite.h"

namespace host {
namespace {

std::optional<std::filesystem::path> absoluteFrom(const char* variable) {
  const char* value = std::getenv(variable);
  // An empty or relative value counts as not set.
  if (!value || value[0] != '/') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::string> defaultDataDir() {
  std::filesystem::path base;
  if (auto xdg = absoluteFrom("XDG_DATA_HOME")) base = *xdg;
  else if (auto home = absoluteFrom("HOME")) base = *home / ".local" / "share";
  else return std::nullopt;
  const std::filesystem::path dir = base / "plindor";
  std::error_code ec;
  // An error here does not change the result: the path is returned all the same, and canKeepSaves
  // on it gives the reason.
  std::filesystem::create_directories(dir, ec);
  return dir.string();
}

std::string noDataDirMessage(const std::string& program) {
  return program + ": no folder to keep the save in: HOME is not set (nor XDG_DATA_HOME to an absolute path); " +
         "give one with --data-dir DIR";
}

bool canKeepSaves(const std::string& folder, std::string& why) {
  eng::ignoreFileSizeSignal();  // a file-size limit of 0 is a folder that keeps nothing
  std::string probe = folder + "/.plindor-probe-XXXXXX";
  // mkostemp writes the real name over the X's in `probe`, which unlink needs below.
  const int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  const bool written = write(fd, "\n", 1) == 1;
  // Saved at once, since close and unlink may change errno.
  const int error = errno;
  close(fd);
  unlink(probe.c_str());
  if (!written) why = std::strerror(error);
  return written;
}

void sayIfProgressIsNotKept(const std::string& program, const std::string& folder) {
  std::string why;
  if (canKeepSaves(folder, why)) return;
  std::fprintf(stderr, "%s: progress will not be kept: %s cannot hold a save (%s)\n", program.c_str(), folder.c_str(),
               why.c_str());
}

}  // namespace host
