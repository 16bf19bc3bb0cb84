#pragma once
// Reading a resource file whole, never past what it declares.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ResourceStream.h"

namespace eng {

// The stream's bytes into `out`. False, with `out` empty and `why` set, when
// the stream declares more than `limit` bytes (nothing is read then), holds
// more or fewer bytes than it declares, or fails.
bool readWhole(ResourceStream& stream, uint64_t limit, std::vector<uint8_t>& out, std::string& why);

}  // namespace eng
