/*
 * Checks a background file writer through a callback that can be blocked in the middle of a write.
 * A test hands over {1}, waits until the callback has been entered, hands over more, then lets it
 * go; the order and number of byte blocks reaching the callback are asserted. Results are read
 * only after finish() or the writer's destructor has returned. The last test uses the default
 * writer on a real file.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "Base/WriteBehind.h"
#include "BaseFixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A writer that notes what it is asked and can be held inside a write, so a
// test decides what is waiting while one is on its way.
struct HeldWriter {
  std::mutex mutex;
  std::condition_variable changed;
  bool hold = false;
  bool inside = false;
  std::vector<Bytes> written;
  bool answer = true;

  WriteBehind::Write write() {
    return [this](const std::string&, const Bytes& bytes) {
      std::unique_lock<std::mutex> lock(mutex);
      inside = true;
      // Wakes waitUntilInside(); the wait below then gives up the mutex, so the test thread can
      // see `inside` and later clear `hold`.
      changed.notify_all();
      changed.wait(lock, [this] { return !hold; });
      inside = false;
      written.push_back(bytes);
      return answer;
    };
  }
  void waitUntilInside() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return inside; });
  }
  void let() {
    std::lock_guard<std::mutex> lock(mutex);
    hold = false;
    changed.notify_all();
  }
  // Hands {1} over and, while it is on its way, `more`; then lets it end.
  void handOverDuringOne(WriteBehind& behind, const std::vector<Bytes>& more) {
    {
      // Must be set before the first hand-over, or the callback could run through and clear
      // `inside` again before waitUntilInside() looks, leaving it waiting.
      std::lock_guard<std::mutex> lock(mutex);
      hold = true;
    }
    behind.writeLater("f", {1});
    waitUntilInside();
    for (const Bytes& b : more) behind.writeLater("f", b);
    let();
  }
};

TEST(WriteBehind, ANewerWriteTakesTheWaitingOnesPlaceAndFinishWaitsForBoth) {
  HeldWriter w;
  WriteBehind behind(w.write());
  w.handOverDuringOne(behind, {{2}, {3}});
  behind.finish();
  EXPECT_EQ(w.written, (std::vector<Bytes>{{1}, {3}})) << "the one on its way ends, the newest follows";
  EXPECT_EQ(behind.failures(), 0);
}

TEST(WriteBehind, WhatWasHandedOverIsWrittenBeforeTheWriterEnds) {
  HeldWriter w;
  {
    WriteBehind behind(w.write());
    w.handOverDuringOne(behind, {{2}});
  }
  EXPECT_EQ(w.written, (std::vector<Bytes>{{1}, {2}}));
}

TEST(WriteBehind, FailuresAreCountedAndNothingHandedOverNeedsNoThread) {
  HeldWriter w;
  w.answer = false;
  WriteBehind idle(w.write());
  idle.finish();  // nothing to wait for
  WriteBehind behind(w.write());
  behind.writeLater("f", {1});
  behind.finish();
  behind.writeLater("f", {2});
  behind.finish();
  EXPECT_EQ(behind.failures(), 2);
  EXPECT_EQ(w.written.size(), 2u);
}

using Files = base_test::FolderFixture;

TEST_F(Files, WriteBehindReplacesTheFileWhole) {
  // Four old bytes against two new ones: writing over the start alone would leave a tail of 9s.
  base_test::writeBytes(save.file("w.bin"), {9, 9, 9, 9});
  WriteBehind behind;
  behind.writeLater(save.file("w.bin"), {1, 2});
  behind.finish();
  EXPECT_EQ(base_test::readBytes(save.file("w.bin")), (Bytes{1, 2}));
}

}  // namespace
