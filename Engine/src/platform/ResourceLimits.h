#pragma once
// How large a resource file of each kind may be. A file that declares more
// is refused before a byte of it is read, so a damaged or hostile file (a
// sparse file of gigabytes, an archive member that claims to unpack to as
// much) cannot make the game allocate without bound. The limits are far
// above anything the game ships.
#include <cstdint>
#include <string>

namespace eng {

struct ResourceKind {
  const char* name;  // for log lines: "picture", "sound", "font", "data file"
  uint64_t limit;    // bytes
};

// By the name's extension, in any letter case.
const ResourceKind& resourceKindOf(const std::string& name);

}  // namespace eng
