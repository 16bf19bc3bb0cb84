#pragma once
// The members of one zip archive (a package of the game's resources, or a
// phone's application package), read in place through libzip. Opening
// reads the archive's central directory (libzip's stricter check of every
// local header is not asked for: archivers write those differently, and a
// reader must take any well-formed archive) and leaves out, with a log line
// each, every member that names a place outside the archive
// (an absolute path, a ".." step), is encrypted, or is compressed other than
// stored or deflated. Reading a member checks its checksum, and its bytes
// never run past the size its directory entry declares.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ResourceSource.h"

struct zip;

namespace eng {

class ArchiveSource : public ResourceSource {
 public:
  // Null, with `why` set, when the file is not a readable zip archive.
  static std::unique_ptr<ArchiveSource> openFile(const std::string& path, std::string& why);
  // Over bytes the caller keeps unchanged while the source lives.
  static std::unique_ptr<ArchiveSource> openMemory(const void* data, size_t size, std::string& why);
  ~ArchiveSource() override;
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;

  bool isFile(const std::string& name) const override;
  std::unique_ptr<ResourceStream> open(const std::string& name, std::string& why) const override;
  std::vector<std::string> filesIn(const std::string& folder) const override;

  // Whether some member lies below `folder` (ending with '/').
  bool holdsFolder(const std::string& folder) const;
  // The members kept, in name order.
  const std::vector<std::string>& fileNames() const { return m_names; }

  // Whether a member's name stays inside the archive: relative, no empty,
  // "." or ".." step, no backslash, no drive letter.
  static bool isSafeMemberName(const std::string& name);
  // More members than this make the whole archive refused.
  static constexpr uint64_t kMaxMembers = 100000;

 private:
  ArchiveSource(zip* archive, std::string label);
  // Reads the directory; false (with `why`) when the whole archive is refused.
  bool index(std::string& why);

  struct Member {
    uint64_t index = 0;
    uint64_t size = 0;
  };
  zip* m_zip;
  std::string m_label;  // for log lines
  std::unordered_map<std::string, Member> m_members;
  std::vector<std::string> m_names;
};

}  // namespace eng
