#pragma once
// Zip archives written byte by byte for tests, so a member can carry any
// name, a wrong checksum or a size that lies, in its local header and in the
// central directory alike (as a consistent but hostile archive would).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ZipMember {
  ZipMember() = default;
  ZipMember(std::string n, std::string d, uint16_t m = 8, std::optional<uint32_t> c = {},
            std::optional<uint64_t> s = {})
      : name(std::move(n)), data(std::move(d)), method(m), crc(c), size(s) {}
  std::string name;
  std::string data;
  uint16_t method = 8;           // 0 stored, 8 deflated; others are written as stored bytes
  std::optional<uint32_t> crc;   // the checksum to declare, when not the data's own
  std::optional<uint64_t> size;  // the unpacked size to declare, when not the data's own
};

// The whole archive.
std::string buildZip(const std::vector<ZipMember>& members);
// The archive written to `path`.
void writeZip(const std::string& path, const std::vector<ZipMember>& members);
// Every regular file below `folder` (ending with '/'), as members named
// `prefix` followed by the file's path below the folder, in name order.
std::vector<ZipMember> folderMembers(const std::string& folder, const std::string& prefix, uint16_t method = 8);

}  // namespace testing_support
