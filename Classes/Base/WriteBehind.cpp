/*
 * Passes file writes from the caller to one worker thread through a single waiting slot. m_mutex
 * guards the slot, the two flags and the failure count; m_wake tells the worker of a job or the
 * end, m_done tells finish() that a write is over.
 */
#include "Base/WriteBehind.h"

#include <system_error>
#include <utility>

#include "Base/BaseUtil.h"
#include "eng/base/Log.h"

WriteBehind::WriteBehind(Write write) : m_write(std::move(write)) {
  if (!m_write)
    m_write = [](const std::string& path, const std::vector<uint8_t>& bytes) {
      return BaseUtil::writeFileReplacing(path, bytes.data(), bytes.size());
    };
}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_one();
  // Joined without the mutex, which the worker needs to write its last job and leave.
  if (m_thread.joinable()) m_thread.join();
}

void WriteBehind::writeLater(std::string path, std::vector<uint8_t> bytes) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waiting = Job{std::move(path), std::move(bytes)};
    if (!m_thread.joinable()) {
      try {
        m_thread = std::thread([this] { run(); });
      } catch (const std::system_error& e) {
        // No thread to be had: written here and now, as without a writer.
        ENG_LOGW("WriteBehind, no thread (%s): %s is written at once", e.what(), m_waiting->path.c_str());
        // This write runs with the mutex held, so m_write must not call back into this object.
        Job job = std::move(*m_waiting);
        m_waiting.reset();
        if (!m_write(job.path, job.bytes)) ++m_failures;
        return;
      }
    }
  }
  m_wake.notify_one();
}

void WriteBehind::finish() {
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [this] { return !m_waiting && !m_writing; });
}

int WriteBehind::failures() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_failures;
}

void WriteBehind::run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_waiting || m_stop; });
    // What was handed over is written even when the owner is ending.
    if (!m_waiting) return;
    Job job = std::move(*m_waiting);
    // A moved-from optional still holds a value; without the reset the loop would take the emptied
    // job again.
    m_waiting.reset();
    // Set under the same lock that empties the slot, so finish() cannot see both clear before the
    // write is done.
    m_writing = true;
    lock.unlock();
    const bool written = m_write(job.path, job.bytes);
    lock.lock();
    m_writing = false;
    if (!written) ++m_failures;
    m_done.notify_all();
  }
}
