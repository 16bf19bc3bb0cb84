#pragma once
// File access: a resource root, ordered search paths below it, and a writable
// folder. A relative name is looked up in each search path in order and the
// first folder that holds it wins; names may contain folders themselves.
// Absolute names are used as they are.
//
// The resource root is a folder or a zip archive read in place (a package
// of the game's resources, or a phone's application package). An archive's
// resources are at its root or under assets/; their full paths are the
// archive's path followed by the member's name ("/x/Game.zip/res_game/a.png"),
// so names, caches and log lines look the same for both. Every other path
// is a file of the file system.
//
// Every read refuses a file larger than the limit for its kind (pictures,
// sounds and fonts 64 MiB, other files 16 MiB) before reading it, and never
// reads past the size the file declares; each refusal is a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class ArchiveSource;
class ResourceSource;
class ResourceStream;

class FileUtils {
 public:
  static FileUtils& instance();
  ~FileUtils();

  // Folder or zip archive that relative search paths are taken from; the
  // root ends with '/'. An archive that cannot be read (damaged, truncated,
  // not a zip archive) is logged and holds no files.
  void setResourceRoot(const std::string& dirOrArchive);
  const std::string& resourceRoot() const { return m_root; }
  bool resourceRootIsArchive() const { return !m_archivePath.empty(); }

  // Replaces the search paths. Relative entries are joined to the resource
  // root; every stored entry ends with '/'. An empty list searches the root.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& searchPaths() const { return m_searchPaths; }
  // Changes whenever the root or the search paths do, so a cache of what
  // names lead to can tell when to look again.
  unsigned generation() const { return m_generation; }

  // Full path of the first match, or `name` unchanged when nothing matches.
  // Where a name was found is remembered until the root or the search paths
  // change (the resources do not change under a running game), so a picture
  // drawn again costs no look-ups; a name that was not found is looked for
  // afresh each time.
  std::string fullPathForFilename(const std::string& name) const;
  // Whether the name resolves to an existing file.
  bool isResourceFile(const std::string& name) const;

  // Whether a full path names a file (inside the archive for paths below it).
  bool isFileExist(const std::string& fullPath) const;
  static bool isAbsolutePath(const std::string& path);
  // Whether the full path lies inside the resource archive.
  bool isInArchive(const std::string& fullPath) const;

  // Whole-file reads through the search paths. False when missing, unreadable
  // or refused (see above).
  bool readData(const std::string& name, std::vector<uint8_t>& out) const;
  bool readString(const std::string& name, std::string& out) const;
  // Reads a file by full path, no lookup.
  bool readFile(const std::string& fullPath, std::vector<uint8_t>& out) const;
  // A reader from the start of a file by full path, for reading only a part
  // of it; null when missing or refused by size (logged).
  std::unique_ptr<ResourceStream> openFile(const std::string& fullPath) const;
  // Full paths of the files directly inside a folder given by full path, in
  // name order.
  std::vector<std::string> filesIn(const std::string& fullFolder) const;

  // Folder for save data; created when missing. Ends with '/', or is empty
  // (nothing is written) when no folder was named.
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const { return m_writable; }

  // Directory part of a path including its trailing '/', or "" for none.
  static std::string directoryOf(const std::string& path);

 private:
  friend class EngineContext;
  FileUtils();
  // The source that holds a full path, and the path's name in it.
  const ResourceSource& sourceOf(const std::string& fullPath, std::string& name) const;

  std::string m_root;
  std::string m_archivePath;                 // the archive's full path with '/' when the root is one
  std::unique_ptr<ArchiveSource> m_archive;  // null when it could not be read
  std::vector<std::string> m_searchPaths;
  std::string m_writable;
  mutable std::unordered_map<std::string, std::string> m_found;
  unsigned m_generation = 0;
};

}  // namespace eng
