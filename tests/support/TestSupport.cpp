#include "TestSupport.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

LogCapture::LogCapture() : m_oldLevel(eng::logLevel()) {
  eng::setLogLevel(eng::LogLevel::Debug);
  eng::setLogSink([this](eng::LogLevel, std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
  eng::setLogSink({});
  eng::setLogLevel(m_oldLevel);
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

int LogCapture::count(const std::string& fragment) const {
  int n = 0;
  for (const auto& l : m_lines)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  fs::path p = fs::temp_directory_path() /
               ("plindor-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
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

std::string testDataDir() { return std::string(PLINDOR_TEST_DATA) + "/"; }
std::string resourceRootDir() { return std::string(PLINDOR_RESOURCE_ROOT) + "/"; }

}  // namespace testing_support
