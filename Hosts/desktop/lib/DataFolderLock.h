#pragma once
// One game per data folder: a lock on a file in the folder ("plindor.lock",
// flock), held for as long as the game runs. The kernel lets it go when the
// process ends in any way, a crash included, so nothing is ever left to
// clean up; the file itself stays and only says which process held it last.
// The descriptor is not inherited by programs the game starts (a browser).
#include <string>

namespace host {

inline constexpr const char* kDataFolderLockFile = "plindor.lock";

class DataFolderLock {
 public:
  enum class Outcome { Held, HeldElsewhere, Unavailable };
  // Tries at once, never waits; makes the folder when it is missing.
  explicit DataFolderLock(const std::string& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Held: this process has the folder. HeldElsewhere: another process does.
  // Unavailable: no lock file could be made (a read-only folder, say); the
  // reason is in the log.
  Outcome outcome() const { return m_outcome; }
  // When held elsewhere, the process that wrote its number into the file
  // (0 when it cannot be read).
  long holder() const { return m_holder; }

 private:
  int m_fd = -1;
  Outcome m_outcome = Outcome::Unavailable;
  long m_holder = 0;
};

}  // namespace host
