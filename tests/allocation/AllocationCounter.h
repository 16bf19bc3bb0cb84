#pragma once
// Counts every call of the global operator new in this test program (the
// program replaces it; the blocks still come from malloc, so the sanitizers
// see them as before).

namespace testing_support {

long allocationCount();

}  // namespace testing_support
