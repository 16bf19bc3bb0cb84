/*
 * Serves the files inside a zip archive through libzip. openFile and openMemory both finish with
 * index(), which checks each member once and fills m_members for lookup and the sorted m_names for
 * folder queries. Later calls use these tables, so a member left out there does not exist for the
 * rest of the class. Streams from open() read through the archive handle, so they must not outlive
 * their source.
 */
#include "platform/ArchiveSource.h"

#include <zip.h>

#include <algorithm>

#include "eng/base/Log.h"

namespace eng {
namespace {

// Refused members are listed one line each up to this many, then counted.
constexpr int kNamedRefusals = 8;

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  // The message belongs to the error object, so it is copied into `text` before this call releases
  // it.
  zip_error_fini(&error);
  return text;
}

class MemberStream : public ResourceStream {
 public:
  // Takes ownership of `file` and closes it in the destructor, which is why copying is disabled.
  MemberStream(zip_file_t* file, uint64_t size) : m_file(file), m_size(size) {}
  ~MemberStream() override { zip_fclose(m_file); }
  MemberStream(const MemberStream&) = delete;
  MemberStream& operator=(const MemberStream&) = delete;

  uint64_t declaredSize() const override { return m_size; }
  long long read(void* out, size_t n) override {
    // zip_fread gives the number of bytes read, 0 at the end and -1 on failure; only a failure
    // sets the error text.
    const zip_int64_t got = zip_fread(m_file, out, n);
    if (got < 0) m_error = zip_file_strerror(m_file);
    return got;
  }

 private:
  zip_file_t* m_file;
  uint64_t m_size;
};

}  // namespace

// Walks the name step by step between slashes. "a/b.png" and "a/b/" pass; "/a", "a//b", "../x" and
// names with a backslash do not.
bool ArchiveSource::isSafeMemberName(const std::string& name) {
  if (name.empty() || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string step = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // A folder entry ends with '/': only its last step may be empty.
    const bool last = slash == std::string::npos || slash + 1 == name.size();
    if ((step.empty() && !(last && start > 0)) || step == "." || step == "..") return false;
    // Only the first step can be a drive, so "C:/x" is refused while "a/b:c" passes.
    if (start == 0 && step.find(':') != std::string::npos) return false;
    if (slash == std::string::npos || slash + 1 == name.size()) return true;
    start = slash + 1;
  }
}

ArchiveSource::ArchiveSource(zip* archive, std::string label) : m_zip(archive), m_label(std::move(label)) {}

ArchiveSource::~ArchiveSource() { zip_discard(m_zip); }

std::unique_ptr<ArchiveSource> ArchiveSource::openFile(const std::string& path, std::string& why) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    why = zipErrorText(code);
    return nullptr;
  }
  // From here on the source owns the archive, so a failed index() needs no cleanup of its own.
  std::unique_ptr<ArchiveSource> source(new ArchiveSource(archive, path));
  if (!source->index(why)) return nullptr;
  return source;
}

std::unique_ptr<ArchiveSource> ArchiveSource::openMemory(const void* data, size_t size, std::string& why) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer, and it makes no copy: `data` must stay valid and
  // unchanged as long as the source is in use.
  zip_source_t* bytes = zip_source_buffer_create(data, size, 0, &error);
  zip_t* archive = bytes ? zip_open_from_source(bytes, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    why = zip_error_strerror(&error);
    zip_error_fini(&error);
    // libzip takes over the buffer source only when opening succeeds, so on failure it has to be
    // freed here.
    if (bytes) zip_source_free(bytes);
    return nullptr;
  }
  zip_error_fini(&error);
  std::unique_ptr<ArchiveSource> source(new ArchiveSource(archive, "archive in memory"));
  if (!source->index(why)) return nullptr;
  return source;
}

bool ArchiveSource::index(std::string& why) {
  const zip_int64_t count = zip_get_num_entries(m_zip, 0);
  // Too many members refuse the whole archive, whereas a single bad member is merely skipped.
  if (count < 0 || static_cast<uint64_t>(count) > kMaxMembers) {
    why = "it lists " + std::to_string(count) + " members, more than the " + std::to_string(kMaxMembers) +
          " the game reads";
    return false;
  }
  int refused = 0;
  auto refuse = [&](const char* name, const char* reason) {
    // Counts every refusal but names only the first ones: with 11 refused, 8 get a line and the
    // closing message reports 3 more.
    if (++refused <= kNamedRefusals)
      ENG_LOGW("ArchiveSource, %s: member '%s' %s: left out", m_label.c_str(), name ? name : "", reason);
  };
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Raw names are the bytes stored in the archive, without character set conversion, so lookups
    // must use the same bytes.
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 || !st.name) {
      refuse(nullptr, "has no readable directory entry");
      continue;
    }
    const std::string name = st.name;
    if (!isSafeMemberName(name)) {
      refuse(st.name, "names a place outside the archive");
      continue;
    }
    // back() needs a non-empty name, which the check above ensures.
    if (name.back() == '/') continue;  // a folder entry: folders are known from their members
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      refuse(st.name, "is encrypted");
      continue;
    }
    // A field of `st` means something only if its bit in `valid` is set, hence the test before the
    // comparison.
    if (!(st.valid & ZIP_STAT_COMP_METHOD) || (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)) {
      refuse(st.name, "is packed neither stored nor deflated");
      continue;
    }
    if (!(st.valid & ZIP_STAT_SIZE)) {
      refuse(st.name, "declares no size");
      continue;
    }
    // emplace never replaces an entry, so the first of two equal names wins. m_names grows only on
    // success and holds the same names as the map.
    if (!m_members.emplace(name, Member{static_cast<uint64_t>(i), st.size}).second) {
      refuse(st.name, "comes twice (the first is read)");
      continue;
    }
    m_names.push_back(name);
  }
  if (refused > kNamedRefusals)
    ENG_LOGW("ArchiveSource, %s: %d more members left out", m_label.c_str(), refused - kNamedRefusals);
  // filesIn and holdsFolder search by bisection and depend on this order.
  std::sort(m_names.begin(), m_names.end());
  return true;
}

bool ArchiveSource::isFile(const std::string& name) const { return m_members.count(name) > 0; }

std::unique_ptr<ResourceStream> ArchiveSource::open(const std::string& name, std::string& why) const {
  auto it = m_members.find(name);
  if (it == m_members.end()) {
    why = "no such member";
    return nullptr;
  }
  zip_file_t* file = zip_fopen_index(m_zip, it->second.index, 0);
  if (!file) {
    why = zip_strerror(m_zip);
    return nullptr;
  }
  return std::make_unique<MemberStream>(file, it->second.size);
}

// `folder` needs its trailing slash, or is empty for the top level. With "a/b/c.png", "a/x.png"
// and "ab.png", "a/" starts at the first, skips it for its further slash, keeps the second and
// stops at the third. Results are full member names in sorted order.
std::vector<std::string> ArchiveSource::filesIn(const std::string& folder) const {
  std::vector<std::string> out;
  for (auto it = std::lower_bound(m_names.begin(), m_names.end(), folder);
       it != m_names.end() && it->compare(0, folder.size(), folder) == 0; ++it)
    if (it->find('/', folder.size()) == std::string::npos) out.push_back(*it);
  return out;
}

bool ArchiveSource::holdsFolder(const std::string& folder) const {
  // One probe is enough: names sharing a prefix lie together, and the first name not below the
  // prefix is one of them if there are any.
  auto it = std::lower_bound(m_names.begin(), m_names.end(), folder);
  return it != m_names.end() && it->compare(0, folder.size(), folder) == 0;
}

}  // namespace eng
