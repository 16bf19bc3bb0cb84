#include "TemporaryDataDir.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace sim {
namespace {

// Kept in fixed storage and removed with system calls alone, so that a
// signal handler can remove them too.
constexpr int kMostFolders = 4;
char g_folders[kMostFolders][PATH_MAX];
volatile sig_atomic_t g_folderCount = 0;

// Below that, a folder the game made is left (it makes none that deep).
constexpr int kDeepest = 16;

bool removeEntry(int parent, const char* name, int depth);

// Everything in the open folder `fd` that can go: a pass that removed
// something lists the folder again (removing while listing may skip names).
void removeContents(int fd, int depth) {
  alignas(dirent64) char listing[4096];
  for (bool removed = true; removed;) {
    removed = false;
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = getdents64(fd, listing, sizeof listing)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const dirent64*>(listing + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (removeEntry(fd, name, depth + 1)) removed = true;
      }
    }
  }
}

// A file or a link goes at once; a folder (never followed through a link)
// once it is empty. True when the name is gone.
bool removeEntry(int parent, const char* name, int depth) {
  if (unlinkat(parent, name, 0) == 0) return true;
  if (depth > kDeepest) return false;
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  removeContents(fd, depth);
  close(fd);
  return unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

void removeMadeFolders() {
  for (int i = 0; i < g_folderCount; ++i) removeEntry(AT_FDCWD, g_folders[i], 0);
  g_folderCount = 0;
}

// The handler is reset to the default as it runs, and the signal, blocked
// meanwhile, ends the process as it would have once the handler returns.
void removeAndEnd(int signal) {
  removeMadeFolders();
  raise(signal);
}

}  // namespace

std::string makeTemporaryDataDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "plindor-sim-XXXXXX").string();
  if (pattern.size() >= PATH_MAX || g_folderCount == kMostFolders || !mkdtemp(pattern.data())) return base.string();
  if (g_folderCount == 0) std::atexit(removeMadeFolders);
  std::memcpy(g_folders[g_folderCount], pattern.c_str(), pattern.size() + 1);
  g_folderCount = g_folderCount + 1;
  return pattern;
}

void removeTemporaryDataDirsOnSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction now {};
    // One that is ignored (nohup) or handled already stays as it is.
    if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
    struct sigaction remove {};
    remove.sa_handler = removeAndEnd;
    remove.sa_flags = SA_RESETHAND;
    sigemptyset(&remove.sa_mask);
    sigaction(signal, &remove, nullptr);
  }
}

}  // namespace sim
