/*
 * Drives a Scheduler by hand, without a director, and records which call-backs run, in what order
 * and how often. Per-frame updates are registered with a priority, timers with a key, interval,
 * repeat count and delay. Both belong to a target address, through which they are paused or
 * removed. Time passes only in update(), so tests advance it in steps of kFrame and then look at
 * counters or at a list of names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/scene/Scheduler.h"

using eng::Scheduler;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Only the addresses are used as identities; the values are not read.
int A, B, C;  // distinct addresses serve as targets
}  // namespace

TEST(Scheduler, UpdatesRunByPriorityThenSchedulingOrder) {
  Scheduler s;
  std::vector<std::string> order;
  s.scheduleUpdate(&A, 5, false, [&](float) { order.push_back("a5"); });
  s.scheduleUpdate(&B, -1, false, [&](float) { order.push_back("b-1"); });
  s.scheduleUpdate(&C, 5, false, [&](float) { order.push_back("c5"); });
  s.update(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"b-1", "a5", "c5"}));
}

TEST(Scheduler, WhatIsAddedDuringAnUpdateRunsNextFrameAndRemovedStopsAtOnce) {
  Scheduler s;
  std::vector<std::string> order;
  s.scheduleUpdate(&A, 0, false, [&](float) {
    order.push_back("a");
    // B's priority of -10 would put it ahead of A, but it joins after the frame has begun and so
    // waits for the next. In the second frame it has already run when A schedules it again, so it
    // appears once.
    s.scheduleUpdate(&B, -10, false, [&](float) { order.push_back("b"); });
    s.unscheduleUpdate(&C);
  });
  s.scheduleUpdate(&C, 1, false, [&](float) { order.push_back("c"); });
  s.update(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  order.clear();
  s.update(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

TEST(Scheduler, IntervalTimerFiresOnFixedFramesDespiteRounding) {
  Scheduler s;
  int fired = 0;
  s.schedule(
      &A, "t", [&](float) { ++fired; }, 0.2f, Scheduler::kRepeatForever, 0, false);
  // Eleven frames are about 0.183 s, short of the interval. Summed as floats, twelve may land a
  // hair below 0.2, and the timer must still fire then and not a frame late.
  for (int i = 0; i < 11; ++i) s.update(kFrame);
  EXPECT_EQ(fired, 0);
  s.update(kFrame);  // 12 x 1/60 = 0.2 s
  EXPECT_EQ(fired, 1);
  for (int i = 0; i < 12; ++i) s.update(kFrame);
  EXPECT_EQ(fired, 2);
}

TEST(Scheduler, EveryFrameTimerAndRepeatCountAndDelay) {
  Scheduler s;
  int every = 0, thrice = 0, once = 0;
  s.schedule(
      &A, "every", [&](float) { ++every; }, 1.0f / 60.0f, Scheduler::kRepeatForever, 0, false);
  // The count gives repeats after the first firing, so 2 means three calls. An interval of 0 fires
  // on every frame.
  s.schedule(
      &A, "thrice", [&](float) { ++thrice; }, 0, 2, 0, false);
  // With no repeats and a delay of 0.5 s this fires once, around frame 30, and then drops out of
  // the schedule by itself.
  s.schedule(
      &B, "once", [&](float) { ++once; }, 0, 0, 0.5f, false);
  for (int i = 0; i < 60; ++i) s.update(kFrame);
  EXPECT_EQ(every, 60);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(s.isScheduled(&B, "once"));
  EXPECT_TRUE(s.isScheduled(&A, "every"));
}

TEST(Scheduler, PausedTargetsSkipAndResume) {
  Scheduler s;
  int n = 0;
  s.scheduleUpdate(&A, 0, true, [&](float) { ++n; });
  s.update(kFrame);
  EXPECT_EQ(n, 0);
  s.resumeTarget(&A);
  s.update(kFrame);
  EXPECT_EQ(n, 1);
  s.pauseTarget(&A);
  s.update(kFrame);
  EXPECT_EQ(n, 1);
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndOthersOfTheSameTarget) {
  Scheduler s;
  int a = 0, b = 0;
  s.schedule(
      &A, "a",
      [&](float) {
        ++a;
        // This removes the running timer and also "b", which was still to come in the same frame;
        // b therefore stays at 0.
        s.unscheduleAllForTarget(&A);
      },
      0, Scheduler::kRepeatForever, 0, false);
  s.schedule(
      &A, "b", [&](float) { ++b; }, 0, Scheduler::kRepeatForever, 0, false);
  s.update(kFrame);
  s.update(kFrame);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST(Scheduler, SaysWhenItsFirstCallBackHasWork) {
  Scheduler s;
  EXPECT_EQ(s.secondsUntilDue(), Scheduler::kNotDue);  // nothing scheduled
  double workIn = Scheduler::kNotDue;
  // The last argument is a query for how long the call-back has no work. It captures workIn by
  // reference, so later changes to the variable show without scheduling again.
  s.scheduleUpdate(
      &A, 0, false, [](float) {}, [&] { return workIn; });
  EXPECT_EQ(s.secondsUntilDue(), Scheduler::kNotDue);  // an update with nothing to do
  s.schedule(
      &B, "once", [](float) {}, 0, 0, 1.5f, false);
  EXPECT_NEAR(s.secondsUntilDue(), 1.5, 1e-4);  // a timer: its delay
  s.update(0.5f);
  EXPECT_NEAR(s.secondsUntilDue(), 1.0, 1e-4);  // less what has passed
  // A frame timer whose call-back has nothing to do before 0.7 s.
  s.schedule(
      &C, "frame", [](float) {}, kFrame, Scheduler::kRepeatForever, 0, false, [] { return 0.7; });
  // The frame interval alone would make this due within 1/60 s, but the query puts it off to 0.7.
  // That is sooner than the 1.0 s left on B's timer, and the smallest wait is reported.
  EXPECT_NEAR(s.secondsUntilDue(), 0.7, 1e-4);
  workIn = 0.2;
  EXPECT_NEAR(s.secondsUntilDue(), 0.2, 1e-4);
  s.pauseTarget(&A);
  EXPECT_NEAR(s.secondsUntilDue(), 0.7, 1e-4);   // paused call-backs wait for nothing
  s.scheduleUpdate(&A, 0, false, [](float) {});  // no query: every frame
  s.resumeTarget(&A);
  // A's new update wants every frame, so its 0 wins over the 0.7 of C and the 1.0 of B.
  EXPECT_EQ(s.secondsUntilDue(), 0);
}
