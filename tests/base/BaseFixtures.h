#pragma once
// Fixtures shared by the base tests: an engine and a game context of the
// test's own with a private writable folder and a private resource folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "GameScope.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

namespace base_test {

class FolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& fu = eng::FileUtils::instance();
    fu.setWritablePath(save.path());
    fu.setResourceRoot(res.path());
    fu.setSearchPaths({""});
  }

  testing_support::EngineScope engine;
  testing_support::TempDir save;  // the writable folder
  testing_support::TempDir res;   // the only resource folder
  testing_support::GameScope game;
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
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | uint32_t{b[at + 3]};
}

}  // namespace base_test
