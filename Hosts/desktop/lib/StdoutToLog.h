#pragma once
// While one lives, what the game writes to standard output (table dumps, the
// data file's path, its own warnings) becomes lines of the debug log, as on
// a phone, where standard output goes nowhere: shown with --log, otherwise
// not at all, so the terminal keeps what a player can act on. A thread reads
// the lines as they come, so a long dump never blocks the game.
#include <thread>

namespace host {

class StdoutToLog {
 public:
  StdoutToLog();
  // Standard output is the terminal again; every line written so far is in the log.
  ~StdoutToLog();
  StdoutToLog(const StdoutToLog&) = delete;
  StdoutToLog& operator=(const StdoutToLog&) = delete;

 private:
  int m_saved = -1;  // the real standard output
  int m_read = -1;
  std::thread m_reader;
};

}  // namespace host
