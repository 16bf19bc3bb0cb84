/*
 * Turns resource names into full paths and reads the files behind them, from the file system or
 * from one zip archive. A name goes through the search paths to a full path, which is remembered;
 * the path's prefix then picks the source that opens it, and the size limit of its kind is checked
 * before any byte is read. Files in the archive have paths that run through it as if it were a
 * folder. Changing the root or the search paths empties the remembered paths. Relative search
 * paths are joined to the root of that moment, so the root has to be set first.
 */
#include "eng/platform/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "platform/ArchiveSource.h"
#include "platform/ResourceLimits.h"
#include "platform/ResourceRead.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
// The closing '/' lets the callers join paths by plain concatenation. An empty string becomes "/".
std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}

// What an archive that could not be read holds.
class EmptySource : public ResourceSource {
 public:
  bool isFile(const std::string&) const override { return false; }
  std::unique_ptr<ResourceStream> open(const std::string&, std::string& why) const override {
    why = "the archive could not be read";
    return nullptr;
  }
  std::vector<std::string> filesIn(const std::string&) const override { return {}; }
};

constexpr uint64_t kMiB = 1024 * 1024;
}  // namespace

FileUtils& FileUtils::instance() { return context().files(); }

FileUtils::FileUtils() {
  std::error_code ec;
  m_root = withSlash(fs::current_path(ec).string());
  m_writable = withSlash((fs::temp_directory_path(ec) / "plindor").string());
}

FileUtils::~FileUtils() = default;

// Takes a folder or a zip archive. With "/data/game.zip" the archive path is "/data/game.zip/",
// and the root is the same, or "/data/game.zip/assets/" when only assets/ holds res_game/. The
// search paths already set are not rebuilt here.
void FileUtils::setResourceRoot(const std::string& dirOrArchive) {
  std::error_code ec;
  // Closing slashes go, so that "game.zip/" is still seen as a file; a lone "/" is kept.
  std::string given = dirOrArchive.empty() ? "." : dirOrArchive;
  while (given.size() > 1 && given.back() == '/') given.pop_back();
  const std::string path = fs::absolute(given, ec).lexically_normal().string();
  m_found.clear();
  ++m_generation;
  m_archive.reset();
  m_archivePath.clear();
  if (!fs::is_regular_file(path, ec)) {
    m_root = withSlash(path);
    return;
  }
  // Set before the archive is opened: if that fails, paths below it still lead to the empty source
  // and not to the file system. The closing '/' keeps a neighbour such as "/data/game.zip.bak"
  // from matching the prefix.
  m_archivePath = path + "/";
  m_root = m_archivePath;
  std::string why;
  m_archive = ArchiveSource::openFile(path, why);
  if (!m_archive) {
    ENG_LOGE("FileUtils, %s is not a zip archive the game can read (%s): no resources come from it", path.c_str(),
             why.c_str());
    return;
  }
  // As packed by the project (res_game/ at the top), or as in a phone's package.
  if (m_archive->holdsFolder("assets/res_game/") && !m_archive->holdsFolder("res_game/")) m_root += "assets/";
  else if (!m_archive->holdsFolder("res_game/"))
    ENG_LOGW("FileUtils, %s holds no res_game/ folder, neither at its root nor under assets/", path.c_str());
}

// The order given is the order of the search: the first folder that holds a name wins. Empty
// entries are dropped.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  m_searchPaths.clear();
  m_found.clear();
  ++m_generation;
  for (const auto& p : paths) {
    if (p.empty()) continue;
    m_searchPaths.push_back(withSlash(isAbsolutePath(p) ? p : m_root + p));
  }
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Picks the source by prefix and puts that source's own name for the file into `name`:
// "/data/game.zip/res_game/a.png" becomes "res_game/a.png", while a path outside the archive stays
// whole. An empty `name` tells the callers that there is nothing to look up.
const ResourceSource& FileUtils::sourceOf(const std::string& fullPath, std::string& name) const {
  if (!m_archivePath.empty() && fullPath.compare(0, m_archivePath.size(), m_archivePath) == 0) {
    name = fullPath.substr(m_archivePath.size());
    static const EmptySource unreadable;
    return m_archive ? static_cast<const ResourceSource&>(*m_archive) : unreadable;
  }
  // A name that was not found stays relative: it names no file.
  name = isAbsolutePath(fullPath) ? fullPath : std::string();
  return fileSystemSource();
}

bool FileUtils::isFileExist(const std::string& fullPath) const {
  std::string name;
  const ResourceSource& source = sourceOf(fullPath, name);
  return !name.empty() && source.isFile(name);
}

bool FileUtils::isInArchive(const std::string& fullPath) const {
  return !m_archivePath.empty() && fullPath.compare(0, m_archivePath.size(), m_archivePath) == 0;
}

// Gives the name back unchanged when no folder holds it; being relative, it then fails to open.
// Only hits are remembered, so a file that appears later is still found, but a remembered path is
// not checked again until the root or the search paths change.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return name;
  if (isAbsolutePath(name)) return name;
  if (auto it = m_found.find(name); it != m_found.end()) return it->second;
  if (m_searchPaths.empty()) {
    std::string p = m_root + name;
    if (!isFileExist(p)) return name;
    return m_found.emplace(name, p).first->second;
  }
  for (const auto& dir : m_searchPaths) {
    std::string p = dir + name;
    if (isFileExist(p)) return m_found.emplace(name, p).first->second;
  }
  return name;
}

// A remembered name was found to exist when it was stored, so it needs no second look at the
// source.
bool FileUtils::isResourceFile(const std::string& name) const {
  return m_found.count(name) > 0 || isFileExist(fullPathForFilename(name));
}

std::unique_ptr<ResourceStream> FileUtils::openFile(const std::string& fullPath) const {
  std::string name;
  const ResourceSource& source = sourceOf(fullPath, name);
  if (name.empty()) return nullptr;
  std::string why;
  std::unique_ptr<ResourceStream> stream = source.open(name, why);
  if (!stream) {
    // A missing file is the caller's to report; one that is there and fails is ours.
    if (source.isFile(name)) ENG_LOGW("FileUtils, cannot open %s: %s", fullPath.c_str(), why.c_str());
    return nullptr;
  }
  // The kind comes from the extension of the path, not from the contents.
  const ResourceKind& kind = resourceKindOf(fullPath);
  if (stream->declaredSize() > kind.limit) {
    ENG_LOGW("FileUtils, %s declares %llu bytes, beyond the %llu MiB a %s may have: refused", fullPath.c_str(),
             static_cast<unsigned long long>(stream->declaredSize()),
             static_cast<unsigned long long>(kind.limit / kMiB), kind.name);
    return nullptr;
  }
  return stream;
}

// On failure `out` is empty: it is cleared first, and readWhole clears it again if the bytes fail
// partway.
bool FileUtils::readFile(const std::string& fullPath, std::vector<uint8_t>& out) const {
  out.clear();
  std::unique_ptr<ResourceStream> stream = openFile(fullPath);
  if (!stream) return false;
  std::string why;
  if (readWhole(*stream, resourceKindOf(fullPath).limit, out, why)) return true;
  ENG_LOGW("FileUtils, cannot read %s: %s", fullPath.c_str(), why.c_str());
  return false;
}

bool FileUtils::readData(const std::string& name, std::vector<uint8_t>& out) const {
  return readFile(fullPathForFilename(name), out);
}

bool FileUtils::readString(const std::string& name, std::string& out) const {
  std::vector<uint8_t> data;
  bool ok = readData(name, data);
  // Runs on failure too, when the data is empty, so no old text stays in `out`.
  out.assign(data.begin(), data.end());
  return ok;
}

std::vector<std::string> FileUtils::filesIn(const std::string& fullFolder) const {
  std::string name;
  const ResourceSource& source = sourceOf(withSlash(fullFolder), name);
  if (name.empty()) return {};
  std::vector<std::string> files = source.filesIn(name);
  // The file system source is one static object, so its address tells it apart. Archive names lack
  // the archive's path; with it put back, they can be passed to openFile like other full paths.
  if (&source != &fileSystemSource())
    for (std::string& f : files) f.insert(0, m_archivePath);
  return files;
}

void FileUtils::setWritablePath(const std::string& dir) {
  if (dir.empty()) {
    // Made into "/", it would have put saves into the file system's root.
    ENG_LOGW("FileUtils::setWritablePath, no folder named: nothing is written");
    m_writable.clear();
    return;
  }
  m_writable = withSlash(dir);
  std::error_code ec;
  fs::create_directories(m_writable, ec);
  if (ec) ENG_LOGW("FileUtils::setWritablePath, cannot create %s: %s", m_writable.c_str(), ec.message().c_str());
}

// Keeps the '/', so a file name can be appended directly: "a/b.json" gives "a/", and "b.json"
// gives "".
std::string FileUtils::directoryOf(const std::string& path) {
  auto pos = path.rfind('/');
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

}  // namespace eng
