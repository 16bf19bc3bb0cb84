#pragma once
// Fixtures shared by the base tests: a private writable folder and private
// resource search paths, both restored afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

namespace base_test {

class FolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& fu = eng::FileUtils::instance();
    m_oldWritable = fu.writablePath();
    m_oldRoot = fu.resourceRoot();
    m_oldPaths = fu.searchPaths();
    fu.setWritablePath(save.path());
    fu.setResourceRoot(res.path());
    fu.setSearchPaths({""});
  }
  void TearDown() override {
    auto& fu = eng::FileUtils::instance();
    fu.setWritablePath(m_oldWritable);
    fu.setResourceRoot(m_oldRoot);
    fu.setSearchPaths(m_oldPaths);
  }

  testing_support::TempDir save;  // the writable folder
  testing_support::TempDir res;   // the only resource folder

 private:
  std::string m_oldWritable, m_oldRoot;
  std::vector<std::string> m_oldPaths;
};

inline std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline uint32_t beU32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
         uint32_t{b[at + 3]};
}

}  // namespace base_test
