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
  void clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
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

std::string testDataDir();      // tests/data/, ends with '/'
std::string resourceRootDir();  // Resources/, ends with '/'

}  // namespace testing_support
