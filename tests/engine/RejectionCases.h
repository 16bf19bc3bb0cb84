#pragma once
// A table of inputs a reader must refuse, each with the log line it must write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

struct RejectionCase {
  const char* what;
  std::string input;
  const char* logged;  // a fragment of the expected log line
};

// `accepts(input)` runs the reader and says whether it returned a result.
template <typename Reader>
void expectAllRejected(const std::vector<RejectionCase>& cases, Reader accepts) {
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    EXPECT_FALSE(accepts(c.input)) << c.what;
    EXPECT_TRUE(log.contains(c.logged)) << c.what << ": no log line containing '" << c.logged << "'";
  }
}
