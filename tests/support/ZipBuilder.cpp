/*
 * Builds a zip archive in memory in one pass over the members. Each member's local header and data
 * go straight to the output while its central directory entry collects in a second string, which
 * is appended at the end and followed by the closing record. Declared checksums and sizes may
 * differ from the data, but offsets and packed sizes are the real ones.
 */
#include "ZipBuilder.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

// Lowest byte first, as zip wants it: 0x0800 becomes 00 08. Bits above the sixteenth are dropped.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>((v >> 8) & 0xff));
}
void put32(std::string& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}

// Raw deflate, as zip stores it (no zlib header).
std::string deflateRaw(const std::string& data) {
  z_stream z{};
  // The negative window size is what asks zlib for a bare stream.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound() gives the largest size the result can have, so one deflate() call with Z_FINISH
  // is enough; total_out then trims the rest.
  std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string buildZip(const std::vector<ZipMember>& members) {
  std::string out, central;
  for (const ZipMember& m : members) {
    const std::string packed = m.method == 8 ? deflateRaw(m.data) : m.data;
    const uint32_t crc = m.crc.value_or(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size()))));
    const auto size = static_cast<uint32_t>(m.size.value_or(m.data.size()));
    // Taken before the header is written, so it points at this member's local header. After a
    // stored first member "a" holding "xyz", the second starts at 30 + 1 + 3 = 34.
    const auto offset = static_cast<uint32_t>(out.size());
    // One writer for both headers, so they cannot disagree on a declared value.
    auto header = [&](std::string& to, bool local) {
      put32(to, local ? 0x04034b50 : 0x02014b50);
      if (!local) put16(to, 20);  // made by
      put16(to, 20);              // needed to extract
      put16(to, 0x0800);          // names in UTF-8
      put16(to, m.method);
      put32(to, 0);  // time and date
      put32(to, crc);
      put32(to, static_cast<uint32_t>(packed.size()));
      put32(to, size);
      put16(to, static_cast<uint32_t>(m.name.size()));
      put16(to, 0);  // extra field
      if (!local) {
        put16(to, 0);  // comment
        put16(to, 0);  // disk
        put16(to, 0);  // internal attributes
        put32(to, 0);  // external attributes
        put32(to, offset);
      }
      to += m.name;
    };
    header(out, true);
    out += packed;
    header(central, false);
  }
  const auto centralAt = static_cast<uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<uint32_t>(members.size()));
  put16(out, static_cast<uint32_t>(members.size()));
  put32(out, static_cast<uint32_t>(central.size()));
  put32(out, centralAt);
  put16(out, 0);
  return out;
}

void writeZip(const std::string& path, const std::vector<ZipMember>& members) {
  std::ofstream(path, std::ios::binary) << buildZip(members);
}

std::vector<ZipMember> folderMembers(const std::string& folder, const std::string& prefix, uint16_t method) {
  namespace fs = std::filesystem;
  std::vector<ZipMember> out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    ZipMember m;
    m.name = prefix + fs::relative(entry.path(), folder).string();
    m.data.assign(std::istreambuf_iterator<char>(in), {});
    m.method = method;
    out.push_back(std::move(m));
  }
  // Directories are read in no fixed order; sorting keeps the archive's layout the same between
  // runs.
  std::sort(out.begin(), out.end(), [](const ZipMember& a, const ZipMember& b) { return a.name < b.name; });
  return out;
}

}  // namespace testing_support
