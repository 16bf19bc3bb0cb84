#pragma once
// Counts the times a file of a folder is replaced, as the kernel sees it
// (inotify): the game writes its save to a copy and renames the copy over
// the file, so each write is one replacement, and a process killed between
// two of them leaves the state of the first.
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class SaveFileWatch {
 public:
  SaveFileWatch(const std::string& folder, std::string name) : m_name(std::move(name)) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0) inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~SaveFileWatch() {
    if (m_fd >= 0) close(m_fd);
  }
  SaveFileWatch(const SaveFileWatch&) = delete;
  SaveFileWatch& operator=(const SaveFileWatch&) = delete;

  bool watching() const { return m_fd >= 0; }
  // Replacements of the file (a rename onto it, or a write of it in place)
  // since the watch began.
  int replacements() {
    alignas(inotify_event) char buf[4096];
    for (ssize_t n; (n = read(m_fd, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0 && m_name == e->name) ++m_count;
        p += sizeof(inotify_event) + e->len;
      }
    }
    return m_count;
  }

 private:
  std::string m_name;
  int m_fd = -1;
  int m_count = 0;
};
