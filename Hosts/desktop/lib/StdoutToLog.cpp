/*
 * Puts a pipe in place of standard output and has a thread split what arrives into log lines,
 * until the destructor restores the original and waits for the thread.
 */
#include "StdoutToLog.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "eng/base/Log.h"

namespace host {
namespace {

void logLines(int fd) {
  std::string pending;
  char buf[4096];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      eng::log(eng::LogLevel::Debug, std::string_view(pending.data(), end));
  }
  // Text after the last newline is logged too.
  if (!pending.empty()) eng::log(eng::LogLevel::Debug, pending);
  close(fd);
}

}  // namespace

StdoutToLog::StdoutToLog() {
  int ends[2];
  // Text buffered before the switch still belongs to the real output.
  std::fflush(stdout);
  if (pipe(ends) != 0) return;
  m_saved = dup(STDOUT_FILENO);
  if (m_saved < 0 || dup2(ends[1], STDOUT_FILENO) < 0) {
    close(ends[0]);
    close(ends[1]);
    if (m_saved >= 0) close(m_saved);
    m_saved = -1;
    return;
  }
  // Standard output must be the only writing end left here, or the reader would never meet the
  // pipe's end and the join would hang.
  close(ends[1]);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is written
  m_read = ends[0];
  m_reader = std::thread(logLines, m_read);
}

StdoutToLog::~StdoutToLog() {
  if (m_saved < 0) return;
  std::fflush(stdout);
  // The pipe's last writing end goes: the reader meets its end and stops.
  dup2(m_saved, STDOUT_FILENO);
  close(m_saved);
  if (m_reader.joinable()) m_reader.join();
}

}  // namespace host
