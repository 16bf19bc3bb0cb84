#pragma once
// Reads numeric slots straight from a save file's bytes (big-endian, each
// stored XOR the key byte sign-extended), independently of the game's reader.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace save_bytes {

inline int slot(const std::string& file, int index) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = 68 + 4 * static_cast<size_t>(index);
  if (b.size() < at + 4) return -999999;
  uint32_t v = (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
  const uint32_t mask = 0xFFFFFFB5u;  // the key byte 0xB5, sign-extended
  return static_cast<int>(v ^ mask);
}

}  // namespace save_bytes
