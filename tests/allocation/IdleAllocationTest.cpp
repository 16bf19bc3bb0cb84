// An idle board costs nothing: ten seconds of frames on a board waiting for
// a tap, drawn the way the desktop host draws them (a still screen is not
// handed on), allocate nothing and draw nothing.
#include <gtest/gtest.h>

#include <new>

#include "AllocationCounter.h"
#include "GameHarness.h"
#include "eng/render/ChangeSkippingRenderer.h"
#include "eng/render/NullRenderer.h"
#include "eng/scene/Director.h"

namespace {

struct IdleBoard : GameHarness {
  void TearDown() override {
    eng::Director::instance().setRenderer(nullptr);
    GameHarness::TearDown();
  }
};

}  // namespace

TEST(AllocationCounter, CountsEveryOperatorNew) {
  const long before = testing_support::allocationCount();
  // Called as functions: the compiler may leave out a new-expression whose
  // block nobody uses, but not these calls.
  ::operator delete(::operator new(8));
  ::operator delete[](::operator new[](8));
  ::operator delete(::operator new(8, std::nothrow));
  EXPECT_EQ(testing_support::allocationCount() - before, 3);
}

TEST_F(IdleBoard, TenSecondsOfFramesAllocateNothingAndDrawNothing) {
  startNewGame();
  eng::NullRenderer screen;
  eng::ChangeSkippingRenderer renderer(screen);
  eng::Director::instance().setRenderer(&renderer);
  wait(1);  // the first frame drawn sizes the renderer's buffers
  const nlohmann::json s = state();
  ASSERT_TRUE(s["input"].get<bool>());
  ASSERT_FALSE(s["moving"].get<bool>());
  ASSERT_NE(s["board"].dump().find_first_of("12345"), std::string::npos) << s["board"];

  const long allocations = testing_support::allocationCount();
  const unsigned long long drawn = renderer.framesHandedOn();
  wait(10);
  EXPECT_EQ(testing_support::allocationCount() - allocations, 0);
  EXPECT_EQ(renderer.framesHandedOn() - drawn, 0u);
}
