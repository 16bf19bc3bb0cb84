/*
 * Implements helpers that change something for a test and undo it in their destructors: the log
 * sink and level, a folder on disk, the reaction to exit(). ResourceCopy builds on TempDir, so its
 * links go when that folder does. The exit guard works through one global name that a handler
 * reads as the process ends.
 */
#include "TestSupport.h"

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace testing_support {
namespace fs = std::filesystem;

LogCapture::LogCapture() : m_oldLevel(eng::logLevel()) {
  eng::setLogLevel(eng::LogLevel::Debug);
  // The sink holds `this`, so it has to be taken away before the object dies. Both lists grow
  // together: m_levels[i] belongs to m_lines[i].
  eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
    m_lines.emplace_back(line);
    m_levels.push_back(level);
  });
}

LogCapture::~LogCapture() {
  eng::setLogSink({});
  eng::setLogLevel(m_oldLevel);
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const auto& l : m_lines)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

bool LogCapture::contains(eng::LogLevel level, const std::string& fragment) const {
  for (size_t i = 0; i < m_lines.size(); ++i)
    if (m_levels[i] == level && m_lines[i].find(fragment) != std::string::npos) return true;
  return false;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path p =
      fs::temp_directory_path() / ("plindor-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // A process that had the same id earlier may have left its folder behind.
  fs::remove_all(p);
  fs::create_directories(p);
  m_path = p.string() + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  fs::path p = fs::path(m_path) / name;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

ResourceCopy::ResourceCopy() {
  const fs::path from = fs::path(resourceRootDir()) / "res_game";
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path to = fs::path(m_dir.path()) / "res_game" / fs::relative(entry.path(), from);
    if (entry.is_directory()) fs::create_directories(to);
    else fs::create_symlink(entry.path(), to);
  }
}

void ResourceCopy::replace(const std::string& name, const std::string& content) const {
  // The link has to go first: writing through it would overwrite the project's own file.
  remove(name);
  m_dir.write("res_game/" + name, content);
}

void ResourceCopy::remove(const std::string& name) const { fs::remove(fs::path(m_dir.path()) / "res_game" / name); }

namespace {
std::string* g_exitGuard = nullptr;
void failOnGuardedExit() {
  if (!g_exitGuard) return;
  std::fprintf(stderr, "FAILED: %s ended the process with exit()\n", g_exitGuard->c_str());
  std::fflush(stderr);
  _exit(3);
}
}  // namespace

ExitGuard::ExitGuard(std::string what) {
  static std::once_flag registered;
  // A handler cannot be taken back from atexit(), so it is registered once and does nothing while
  // no guard lives.
  std::call_once(registered, [] { std::atexit(failOnGuardedExit); });
  g_exitGuard = new std::string(std::move(what));
}

ExitGuard::~ExitGuard() {
  delete g_exitGuard;
  g_exitGuard = nullptr;
}

std::string testDataDir() { return std::string(PLINDOR_TEST_DATA) + "/"; }
std::string resourceRootDir() { return std::string(PLINDOR_RESOURCE_ROOT) + "/"; }

}  // namespace testing_support
