#include "eng/platform/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir.push_back('/');
  return dir;
}
}  // namespace

FileUtils& FileUtils::instance() { return context().files(); }

FileUtils::FileUtils() {
  std::error_code ec;
  m_root = withSlash(fs::current_path(ec).string());
  m_writable = withSlash((fs::temp_directory_path(ec) / "plindor").string());
}

void FileUtils::setResourceRoot(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec);
  m_root = withSlash(p.lexically_normal().string());
  if (m_root.size() > 1 && m_root[m_root.size() - 2] == '/') m_root.pop_back();
  m_found.clear();
  ++m_generation;
}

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

bool FileUtils::isFileExist(const std::string& fullPath) {
  std::error_code ec;
  return !fullPath.empty() && fs::is_regular_file(fullPath, ec);
}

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

bool FileUtils::isResourceFile(const std::string& name) const {
  return m_found.count(name) > 0 || isFileExist(fullPathForFilename(name));
}

bool FileUtils::readFile(const std::string& fullPath, std::vector<uint8_t>& out) {
  out.clear();
  FILE* f = std::fopen(fullPath.c_str(), "rb");
  if (!f) return false;
  uint8_t buf[16384];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool FileUtils::readData(const std::string& name, std::vector<uint8_t>& out) const {
  std::string full = fullPathForFilename(name);
  if (!isFileExist(full)) {
    out.clear();
    return false;
  }
  return readFile(full, out);
}

bool FileUtils::readString(const std::string& name, std::string& out) const {
  std::vector<uint8_t> data;
  bool ok = readData(name, data);
  out.assign(data.begin(), data.end());
  return ok;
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
  if (ec) ENG_LOGW("FileUtils::setWritablePath, cannot create %s: %s", m_writable.c_str(),
                   ec.message().c_str());
}

std::string FileUtils::directoryOf(const std::string& path) {
  auto pos = path.rfind('/');
  return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

}  // namespace eng
