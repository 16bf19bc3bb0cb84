#pragma once
// One file of a resource source, read from its start to its end.
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

class ResourceStream {
 public:
  virtual ~ResourceStream() = default;
  // The size the file system or the archive's directory gives, before a
  // byte is read. A reader never trusts it further than that: the bytes
  // themselves may be more or fewer.
  virtual uint64_t declaredSize() const = 0;
  // Up to `n` bytes into `out`: how many, 0 at the end, -1 on a failure
  // (then `error()` says what went wrong, in a few words).
  virtual long long read(void* out, size_t n) = 0;
  const std::string& error() const { return m_error; }

 protected:
  std::string m_error;
};

}  // namespace eng
