#pragma once
// Tells the frame loop when input devices come or go, without waking it
// otherwise: a thread of its own sleeps on inotify over the devices folder
// (/dev/input; its parent is watched too, for a folder made later) and
// pushes one SDL event of the given type for each batch of changes. A game
// with no gamepad then waits for a plugged-in one without reading SDL's
// controllers now and then.
#include <SDL.h>

#include <memory>
#include <string>
#include <thread>

namespace host {

class InputDeviceWatch {
 public:
  static constexpr const char* kDevices = "/dev/input";

  // Null, with a log line, when neither the folder nor its parent can be watched.
  static std::unique_ptr<InputDeviceWatch> start(const std::string& folder, Uint32 eventType);
  ~InputDeviceWatch();
  InputDeviceWatch(const InputDeviceWatch&) = delete;
  InputDeviceWatch& operator=(const InputDeviceWatch&) = delete;

 private:
  InputDeviceWatch() = default;
  void run();
  void watchFolder();

  std::string m_folder;
  std::string m_name;  // the folder's name in its parent
  Uint32 m_eventType = 0;
  int m_inotify = -1;
  int m_stop = -1;  // an eventfd: written to end the thread
  int m_folderWatch = -1;
  int m_parentWatch = -1;
  std::thread m_thread;
};

}  // namespace host
