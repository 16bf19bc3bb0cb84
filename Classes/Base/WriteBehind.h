#pragma once
// Writes a file whole on a thread of its own, so a frame does not wait for
// the disk: the frame hands over the bytes and goes on. One write waits at a
// time; a newer one handed over before it began takes its place (the file
// ends as the newest bytes say either way). The thread starts with the first
// write handed over and ends with the object, after what was handed over is
// written.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class WriteBehind {
 public:
  using Write = std::function<bool(const std::string& path, const std::vector<uint8_t>& bytes)>;

  // `write` does the writing (by default BaseUtil::writeFileReplacing).
  explicit WriteBehind(Write write = nullptr);
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  void writeLater(std::string path, std::vector<uint8_t> bytes);
  // Returns once nothing handed over is left unwritten.
  void finish();
  // Writes handed over that failed so far (each failure also has its log line).
  int failures() const;

 private:
  struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  void run();

  Write m_write;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::optional<Job> m_waiting;
  bool m_writing = false;
  bool m_stop = false;
  int m_failures = 0;
  std::thread m_thread;
};
