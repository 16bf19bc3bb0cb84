#include "StateChannel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sim {
namespace {

// The real standard output, taken before it is moved.
int takeStandardOutput() {
  std::fflush(stdout);
  return dup(STDOUT_FILENO);
}

}  // namespace

StateChannel::StateChannel(bool gameOutputToStderr) : m_buffer(takeStandardOutput()), m_stream(&m_buffer) {
  const int sink = gameOutputToStderr ? dup(STDERR_FILENO) : open("/dev/null", O_WRONLY);
  if (sink < 0) return;
  dup2(sink, STDOUT_FILENO);
  close(sink);
}

}  // namespace sim
