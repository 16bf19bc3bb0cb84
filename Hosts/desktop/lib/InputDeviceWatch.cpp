/*
 * Watches a folder with inotify on a thread of its own and posts an SDL event of the caller's type
 * when something in it changes. The thread sleeps in poll() on two descriptors, the inotify one
 * and an eventfd that the destructor writes to as the signal to stop. start() sets the watches
 * before the thread begins; from then on run() is what renews m_folderWatch.
 */
#include "InputDeviceWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "eng/base/Log.h"

namespace host {
namespace {

// Attribute changes count too, because a device node may become readable only after it was
// created.
constexpr uint32_t kFolderChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;

}  // namespace

std::unique_ptr<InputDeviceWatch> InputDeviceWatch::start(const std::string& folder, Uint32 eventType) {
  std::unique_ptr<InputDeviceWatch> w(new InputDeviceWatch());
  w->m_folder = folder;
  const size_t slash = folder.find_last_of('/');
  // "/dev/input" splits into "/dev" and "input", "/input" into "/" and "input", and a bare "input"
  // is looked for in ".".
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  w->m_name = slash == std::string::npos ? folder : folder.substr(slash + 1);
  w->m_eventType = eventType;
  w->m_inotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  w->m_stop = eventfd(0, EFD_CLOEXEC);
  if (w->m_inotify < 0 || w->m_stop < 0) {
    ENG_LOGW("plindor: gamepads are looked for now and then: no inotify (%s)", std::strerror(errno));
    return nullptr;
  }
  // The parent is watched so that a folder that does not exist yet, or is made again, is noticed.
  w->m_parentWatch = inotify_add_watch(w->m_inotify, parent.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  w->watchFolder();
  // Either watch alone is enough to go on with.
  if (w->m_parentWatch < 0 && w->m_folderWatch < 0) {
    ENG_LOGW("plindor: gamepads are looked for now and then: cannot watch %s", folder.c_str());
    return nullptr;
  }
  // The bare pointer stays valid because the destructor joins the thread before the members go.
  w->m_thread = std::thread([raw = w.get()] { raw->run(); });
  return w;
}

void InputDeviceWatch::watchFolder() {
  m_folderWatch = inotify_add_watch(m_inotify, m_folder.c_str(), kFolderChanges | IN_ONLYDIR);
}

InputDeviceWatch::~InputDeviceWatch() {
  if (m_thread.joinable()) {
    const uint64_t one = 1;
    ssize_t written;
    do written = write(m_stop, &one, sizeof one);  // an eventfd takes it unless it is interrupted
    while (written < 0 && errno == EINTR);
    // The descriptors are closed only after the join, as the thread polls them until then.
    m_thread.join();
  }
  if (m_inotify >= 0) close(m_inotify);
  if (m_stop >= 0) close(m_stop);
}

void InputDeviceWatch::run() {
  alignas(inotify_event) char buf[4096];
  for (;;) {
    pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stop, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    bool changed = false;
    // The descriptor is non-blocking, so this reads until nothing is left, and a burst of changes
    // posts one event.
    for (;;) {
      const ssize_t n = read(m_inotify, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
        // Records vary in length: a fixed header followed by len bytes of name.
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->wd == m_folderWatch) {
          changed = true;
        } else if (e->wd == m_parentWatch && e->len > 0 && m_name == e->name) {
          watchFolder();  // the folder came: what is in it from now on is seen
          changed = true;
        }
      }
    }
    if (!changed) continue;
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = m_eventType;
    // SDL copies the event into its queue and allows pushing from another thread.
    SDL_PushEvent(&ev);
  }
}

}  // namespace host
