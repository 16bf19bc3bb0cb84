#pragma once
// The save tool as a tester runs it on a test's save file: slots set before a
// launch, and the file printed as the tool shows it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "HostRun.h"

namespace save_tool {

// Edits numeric slots of `file` ("8=3 10=200"); a missing file starts from a new player.
inline void set(const std::string& file, const std::string& assignments) {
  const HostRun r = shell(std::string(PLINDOR_SAVE_BINARY) + " set " + file + " " + assignments + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
}

// The file as `plindor-save dump` prints it (slots unscrambled).
inline nlohmann::json dump(const std::string& file) {
  const HostRun r = shell(std::string(PLINDOR_SAVE_BINARY) + " dump " + file + " 2>/dev/null");
  EXPECT_EQ(r.status, 0);
  return nlohmann::json::parse(r.out, nullptr, false);
}

}  // namespace save_tool
