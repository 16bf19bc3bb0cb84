#pragma once
// Shared helpers for tests: log capture, temporary folders, fixture paths.
#include <string>
#include <vector>

#include "eng/base/Log.h"

namespace testing_support {

// Captures every log line while alive; restores the default sink after.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return m_lines; }
  bool contains(const std::string& fragment) const;
  int count(const std::string& fragment) const;
  // Whether a line of this level holds the fragment.
  bool contains(eng::LogLevel level, const std::string& fragment) const;
  void clear() {
    m_lines.clear();
    m_levels.clear();
  }

 private:
  std::vector<std::string> m_lines;
  std::vector<eng::LogLevel> m_levels;  // of each line
  eng::LogLevel m_oldLevel;
};

// A fresh empty folder below the system's temp folder, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return m_path; }  // ends with '/'
  std::string file(const std::string& name) const { return m_path + name; }
  void write(const std::string& name, const std::string& content) const;

 private:
  std::string m_path;
};

// The project's resources with chosen files changed: a folder of links to
// every file under Resources/, in which a file can be replaced or taken away
// without touching the project. Names are below res_game/ ("ui/a.csb").
class ResourceCopy {
 public:
  ResourceCopy();
  const std::string& root() const { return m_dir.path(); }  // holds res_game/, ends with '/'
  void replace(const std::string& name, const std::string& content) const;
  void remove(const std::string& name) const;

 private:
  TempDir m_dir;
};

// While one lives, a call of exit() ends the test program with status 3 and
// a line that names `what`: for code that must not end the process itself.
class ExitGuard {
 public:
  explicit ExitGuard(std::string what);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;
};

std::string testDataDir();      // tests/data/, ends with '/'
std::string resourceRootDir();  // Resources/, ends with '/'

}  // namespace testing_support
