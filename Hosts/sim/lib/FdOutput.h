#pragma once
// An output stream onto a file descriptor that it shares with its origin
// (same file position), for writing state lines on the real standard output
// after the game's own output has been moved off it.
#include <unistd.h>

#include <ostream>
#include <streambuf>
#include <string>

namespace sim {

class FdStreamBuf : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd) : m_fd(fd) {}
  ~FdStreamBuf() override {
    sync();
    if (m_fd >= 0) ::close(m_fd);
  }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) m_buffer.push_back(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    m_buffer.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    size_t done = 0;
    while (done < m_buffer.size()) {
      ssize_t w = ::write(m_fd, m_buffer.data() + done, m_buffer.size() - done);
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    m_buffer.clear();
    return 0;
  }

 private:
  int m_fd;
  std::string m_buffer;
};

}  // namespace sim
