// Resource files straight from the file system.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/ResourceSource.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Owns the descriptor given to it: the destructor closes it, so the class cannot be copied, or two
// objects would close the same number.
class FileStream : public ResourceStream {
 public:
  FileStream(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
  ~FileStream() override { ::close(m_fd); }
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  uint64_t declaredSize() const override { return m_size; }
  // A read cut short by a signal is retried, so -1 means a real failure. Fewer than n bytes may
  // come back; the caller has to loop.
  long long read(void* out, size_t n) override {
    for (;;) {
      const ssize_t got = ::read(m_fd, out, n);
      if (got >= 0) return got;
      if (errno == EINTR) continue;
      m_error = std::strerror(errno);
      return -1;
    }
  }

 private:
  int m_fd;
  uint64_t m_size;
};

class FileSystemSource : public ResourceSource {
 public:
  bool isFile(const std::string& name) const override {
    std::error_code ec;
    return !name.empty() && fs::is_regular_file(name, ec);
  }

  std::unique_ptr<ResourceStream> open(const std::string& name, std::string& why) const override {
    // Non-blocking, so a pipe or device put where a file belongs cannot hang the open.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      why = std::strerror(errno);
      return nullptr;
    }
    struct stat st {};
    // The check is made on the open descriptor, not on the path, so it concerns the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      why = "not a regular file";
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<FileStream>(fd, static_cast<uint64_t>(st.st_size));
  }

  std::vector<std::string> filesIn(const std::string& folder) const override {
    std::vector<std::string> out;
    std::error_code ec;
    // An empty folder lists "." but is still joined as "", so the names come out as "a.png", not
    // "./a.png". A folder that cannot be opened gives an empty list.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileEc;
      if (it->is_regular_file(fileEc)) out.push_back(folder + it->path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace

const ResourceSource& fileSystemSource() {
  static const FileSystemSource source;
  return source;
}

}  // namespace eng
