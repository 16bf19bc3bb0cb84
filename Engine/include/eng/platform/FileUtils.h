#pragma once
// File access: a resource root, ordered search paths below it, and a writable
// folder. A relative name is looked up in each search path in order and the
// first folder that holds it wins; names may contain folders themselves.
// Absolute names are used as they are.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
 public:
  static FileUtils& instance();

  // Folder that relative search paths are taken from. Ends with '/'.
  void setResourceRoot(const std::string& dir);
  const std::string& resourceRoot() const { return m_root; }

  // Replaces the search paths. Relative entries are joined to the resource
  // root; every stored entry ends with '/'. An empty list searches the root.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& searchPaths() const { return m_searchPaths; }
  // Changes whenever the root or the search paths do, so a cache of what
  // names lead to can tell when to look again.
  unsigned generation() const { return m_generation; }

  // Full path of the first match, or `name` unchanged when nothing matches.
  // Where a name was found is remembered until the root or the search paths
  // change (the resource folders do not change under a running game), so a
  // picture drawn again costs no file system look-ups; a name that was not
  // found is looked for afresh each time.
  std::string fullPathForFilename(const std::string& name) const;
  // Whether the name resolves to an existing regular file.
  bool isResourceFile(const std::string& name) const;

  static bool isFileExist(const std::string& fullPath);
  static bool isAbsolutePath(const std::string& path);

  // Whole-file reads through the search paths. False when missing or unreadable.
  bool readData(const std::string& name, std::vector<uint8_t>& out) const;
  bool readString(const std::string& name, std::string& out) const;
  // Reads a file by full path, no lookup.
  static bool readFile(const std::string& fullPath, std::vector<uint8_t>& out);

  // Folder for save data; created when missing. Ends with '/', or is empty
  // (nothing is written) when no folder was named.
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const { return m_writable; }

  // Directory part of a path including its trailing '/', or "" for none.
  static std::string directoryOf(const std::string& path);

 private:
  friend class EngineContext;
  FileUtils();
  std::string m_root;
  std::vector<std::string> m_searchPaths;
  std::string m_writable;
  mutable std::unordered_map<std::string, std::string> m_found;
  unsigned m_generation = 0;
};

}  // namespace eng
