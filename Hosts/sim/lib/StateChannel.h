#pragma once
// Standard output for state lines alone. The game writes diagnostics of its
// own to standard output too; while a channel lives they go to standard
// error (when the game's log is wanted) or away, so a driver reading state
// lines never meets anything else.
#include <ostream>

#include "FdOutput.h"

namespace sim {

class StateChannel {
 public:
  explicit StateChannel(bool gameOutputToStderr);
  StateChannel(const StateChannel&) = delete;
  StateChannel& operator=(const StateChannel&) = delete;
  std::ostream& stream() { return m_stream; }

 private:
  FdStreamBuf m_buffer;
  std::ostream m_stream;
};

}  // namespace sim
