#pragma once
// Writes RGBA pixels (rows top first, 4 bytes a pixel) to a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// False, with a log line, when the buffer is smaller than w x h x 4 or the
// file cannot be written whole (a full disk, a file-size limit); a file cut
// short is not left behind.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h);

}  // namespace eng
