/*
 * Reads a stream to its end and accepts it only if it holds exactly the bytes it declares. The
 * limit is checked before the buffer is sized, so a false size cannot cause a huge allocation.
 */
#include "platform/ResourceRead.h"

#include <algorithm>

namespace eng {

bool readWhole(ResourceStream& stream, uint64_t limit, std::vector<uint8_t>& out, std::string& why) {
  out.clear();
  const uint64_t declared = stream.declaredSize();
  if (declared > limit) {
    why = "it declares " + std::to_string(declared) + " bytes, beyond the limit of " + std::to_string(limit);
    return false;
  }
  out.resize(static_cast<size_t>(declared));
  size_t have = 0;
  // A read may give fewer bytes than asked for, so it goes on from `have`. With 100 declared and
  // the end met at 60, it fails. With 0 declared, only the probe below reads.
  while (have < out.size()) {
    const long long got = stream.read(out.data() + have, out.size() - have);
    if (got <= 0) {
      why = got < 0 ? stream.error()
                    : "it ends after " + std::to_string(have) + " of the " + std::to_string(declared) +
                          " bytes it declares";
      out.clear();
      return false;
    }
    have += static_cast<size_t>(got);
  }
  // One byte more would be a byte past the declared size: the bytes lie.
  uint8_t probe = 0;
  const long long more = stream.read(&probe, 1);
  if (more != 0) {
    why = more < 0 ? stream.error() : "it holds more than the " + std::to_string(declared) + " bytes it declares";
    out.clear();
    return false;
  }
  return true;
}

}  // namespace eng
