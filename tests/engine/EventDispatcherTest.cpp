/*
 * Drives the event dispatcher with touches, keys and pointer moves and checks who hears what, in
 * which order. Listeners append to a log or bump a counter, and the tests compare the result after
 * each dispatch. Registering returns a handle that removes its listener when destroyed, so the
 * tests keep handles in local variables even where they are not used again. The later tests cover
 * that ownership: moving, detaching, resetting inside a handler and outliving the dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineScope.h"
#include "TestSupport.h"
#include "eng/base/Ref.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"

using namespace eng;

namespace {

// Listeners come from create() and sit in the test's release pool until it goes.
struct EventDispatcher_ : ::testing::Test {
  testing_support::EngineScope engine;
};

// The two flags are separate: `claim` is what the began handler returns and decides whether the
// end of the touch is delivered, while `swallow` keeps a claimed touch from the listeners after
// it.
EventListenerTouchOneByOne* oneByOne(std::vector<std::string>& log, const std::string& name, bool claim, bool swallow) {
  auto* l = EventListenerTouchOneByOne::create();
  l->setSwallowTouches(swallow);
  // The log is captured by reference and must outlive the listener's use; the name is copied
  // because the handler runs after this function has returned.
  l->onTouchBegan = [&log, name, claim](Touch*, Event*) {
    log.push_back(name + ":began");
    return claim;
  };
  l->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + ":ended"); };
  return l;
}

EventListenerTouchAllAtOnce* allAtOnce(std::vector<std::string>& log, const std::string& name) {
  auto* l = EventListenerTouchAllAtOnce::create();
  l->onTouchesBegan = [&log, name](const std::vector<Touch*>&, Event*) { log.push_back(name + ":began"); };
  l->onTouchesEnded = [&log, name](const std::vector<Touch*>& t, Event*) {
    // The position is cut to a whole number, so a touch at x = 42 logs "ended@42".
    log.push_back(name + ":ended@" + std::to_string(int(t[0]->getLocation().x)));
  };
  return l;
}

}  // namespace

TEST_F(EventDispatcher_, SmallerPriorityFirstAndSwallowedTouchesStopThere) {
  EventDispatcher d;
  std::vector<std::string> log;
  auto all = d.addEventListenerWithFixedPriority(allAtOnce(log, "all"), 1);
  auto late = d.addEventListenerWithFixedPriority(oneByOne(log, "late", true, false), 5);
  // Order follows the number, not the registration: -3 comes before 1 and 5. This listener claims
  // and swallows, so the other two hear neither the beginning nor the end.
  auto early = d.addEventListenerWithFixedPriority(oneByOne(log, "early", true, true), -3);
  d.dispatchTouch(TouchPhase::Began, 1, {10, 20});
  d.dispatchTouch(TouchPhase::Ended, 1, {11, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"early:began", "early:ended"}));
}

TEST_F(EventDispatcher_, UnclaimedTouchReachesEveryoneAndOnlyClaimersGetTheEnd) {
  EventDispatcher d;
  std::vector<std::string> log;
  // Swallowing is on here but the touch is not claimed, so it has no effect and the touch travels
  // on.
  auto no = d.addEventListenerWithFixedPriority(oneByOne(log, "no", false, true), 1);
  auto yes = d.addEventListenerWithFixedPriority(oneByOne(log, "yes", true, false), 2);
  auto all = d.addEventListenerWithFixedPriority(allAtOnce(log, "all"), 3);
  d.dispatchTouch(TouchPhase::Began, 1, {0, 0});
  d.dispatchTouch(TouchPhase::Ended, 1, {42, 0});
  // "no" is left out of the end because it returned false. The all-at-once listener has nothing to
  // claim and gets the end anyway.
  EXPECT_EQ(log, (std::vector<std::string>{"no:began", "yes:began", "all:began", "yes:ended", "all:ended@42"}));
}

TEST_F(EventDispatcher_, ZeroPriorityAndDoubleRegistrationAreRefused) {
  testing_support::LogCapture capture;
  EventDispatcher d;
  auto* l = EventListenerKeyboard::create();
  // A refused registration gives an empty handle and leaves the listener free, so adding it with
  // priority 2 then works.
  EXPECT_FALSE(d.addEventListenerWithFixedPriority(l, 0));
  auto registered = d.addEventListenerWithFixedPriority(l, 2);
  EXPECT_TRUE(registered);
  EXPECT_FALSE(d.addEventListenerWithFixedPriority(l, 3));
  // The refused second registration left the first in place.
  EXPECT_EQ(d.listenerCount(), 1u);
  EXPECT_TRUE(capture.contains("0 is not a valid fixed priority"));
}

TEST_F(EventDispatcher_, RemovalAndAdditionDuringDispatchAreSafe) {
  EventDispatcher d;
  std::vector<std::string> log;
  auto* second = EventListenerKeyboard::create();
  second->onKeyReleased = [&](KeyCode, Event*) { log.push_back("second"); };
  auto* added = EventListenerKeyboard::create();
  added->onKeyReleased = [&](KeyCode, Event*) { log.push_back("added"); };
  auto* first = EventListenerKeyboard::create();
  // Declared outside the handler so the registration made there lasts after the handler returns; a
  // local handle would remove the listener again.
  ListenerHandle addedHandle;
  first->onKeyReleased = [&](KeyCode c, Event*) {
    log.push_back("first:" + std::to_string(int(c)));
    // `second` is next in line in the dispatch now running, yet it must not be called once
    // removed.
    d.removeEventListener(second);
    addedHandle = d.addEventListenerWithFixedPriority(added, 9);
  };
  auto firstHandle = d.addEventListenerWithFixedPriority(first, 1);
  auto secondHandle = d.addEventListenerWithFixedPriority(second, 2);
  d.dispatchKey(KeyCode::Back, false);
  // KeyCode::Back has the value 6. The listener added during this dispatch has to wait for the
  // next one.
  EXPECT_EQ(log, (std::vector<std::string>{"first:6"}));
  log.clear();
  // Without this, the first handler would run again and try to register `added` a second time.
  d.removeEventListener(first);
  d.dispatchKey(KeyCode::Back, false);
  EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST_F(EventDispatcher_, DisablingCancelsActiveTouchesAndDropsInput) {
  EventDispatcher d;
  int cancelled = 0, began = 0;
  auto* l = EventListenerTouchAllAtOnce::create();
  l->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++began; };
  l->onTouchesCancelled = [&](const std::vector<Touch*>&, Event*) { ++cancelled; };
  auto handle = d.addEventListenerWithFixedPriority(l, 1);
  d.dispatchTouch(TouchPhase::Began, 3, {1, 1});
  // Touch 3 is still down, so switching input off has to end it with a cancel. Touch 4 below is
  // then dropped before any listener sees it.
  d.setEnabled(false);
  EXPECT_EQ(cancelled, 1);
  d.dispatchTouch(TouchPhase::Began, 4, {1, 1});
  EXPECT_EQ(began, 1);
  d.setEnabled(true);
  d.dispatchTouch(TouchPhase::Ended, 3, {1, 1});  // its begin was cancelled: ignored
  EXPECT_EQ(d.activeTouchCount(), 0u);
}

TEST_F(EventDispatcher_, AHandleRemovesItsListenerWhenItGoesAndMovesWithoutRemoving) {
  EventDispatcher d;
  int presses = 0;
  auto* l = EventListenerKeyboard::create();
  l->onKeyPressed = [&](KeyCode, Event*) { ++presses; };
  ListenerHandle kept;
  {
    auto scoped = d.addEventListenerWithFixedPriority(l, 1);
    d.dispatchKey(KeyCode::Back, true);
    kept = std::move(scoped);  // the moved-from handle goes at the brace and removes nothing
  }
  d.dispatchKey(KeyCode::Back, true);
  // One press came before the move and one after the old handle went; both counted, so the
  // registration moved intact.
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(l->isRegistered());
  kept.reset();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(l->isRegistered());
  d.dispatchKey(KeyCode::Back, true);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(d.listenerCount(), 0u);
}

TEST_F(EventDispatcher_, ADetachedListenerStaysAndAHandleMayOutliveItsDispatcher) {
  int presses = 0;
  auto* stays = EventListenerKeyboard::create();
  stays->onKeyPressed = [&](KeyCode, Event*) { ++presses; };
  ListenerHandle outlives;
  {
    EventDispatcher d;
    // detach() gives up the handle's hold. Otherwise the temporary would remove the listener at
    // the end of this statement.
    d.addEventListenerWithFixedPriority(stays, 1).detach();
    outlives = d.addEventListenerWithFixedPriority(EventListenerKeyboard::create(), 2);
    d.dispatchKey(KeyCode::Back, true);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(d.listenerCount(), 2u);
  }
  // The pointer is still valid because the release pool holds the listener; the dispatcher cleared
  // its registration on the way out.
  EXPECT_FALSE(stays->isRegistered());
  outlives.reset();  // the dispatcher is gone: nothing to remove, nothing touched
  EXPECT_FALSE(outlives);
}

TEST_F(EventDispatcher_, AHandleResetFromItsOwnHandlerStopsTheListenerAtOnce) {
  EventDispatcher d;
  std::vector<std::string> log;
  // Captured by reference and filled in only after the handler is written, so it must be set
  // before the first dispatch.
  ListenerHandle self;
  auto* once = EventListenerKeyboard::create();
  once->onKeyPressed = [&](KeyCode, Event*) {
    log.push_back("once");
    self.reset();
  };
  auto* after = EventListenerKeyboard::create();
  after->onKeyPressed = [&](KeyCode, Event*) { log.push_back("after"); };
  self = d.addEventListenerWithFixedPriority(once, 1);
  auto afterHandle = d.addEventListenerWithFixedPriority(after, 2);
  d.dispatchKey(KeyCode::Back, true);
  d.dispatchKey(KeyCode::Back, true);
  // The reset takes `once` out before the second press but does not cut short the dispatch in
  // progress: `after` hears both presses.
  EXPECT_EQ(log, (std::vector<std::string>{"once", "after", "after"}));
}

TEST_F(EventDispatcher_, ThePointerIsServedInPriorityOrderAndNotWhileInputIsOff) {
  EventDispatcher d;
  std::vector<std::string> log;
  auto listener = [&log](const std::string& name, bool stop) {
    auto* l = EventListenerMouse::create();
    l->onMouseMoved = [&log, name, stop](const Vec2& p, Event* e) {
      log.push_back(name + ":moved@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      if (stop) e->stopPropagation();
    };
    l->onMouseLeft = [&log, name](Event*) { log.push_back(name + ":left"); };
    return l;
  };
  auto late = d.addEventListenerWithFixedPriority(listener("late", false), 4);
  auto early = d.addEventListenerWithFixedPriority(listener("early", false), 2);
  d.dispatchMouseMove({12, 34});
  d.dispatchMouseLeave();
  EXPECT_EQ(log, (std::vector<std::string>{"early:moved@12,34", "late:moved@12,34", "early:left", "late:left"}));

  // A hover is not a touch: touch listeners hear nothing of it.
  log.clear();
  auto touches = d.addEventListenerWithFixedPriority(allAtOnce(log, "touch"), 1);
  // This one calls stopPropagation at priority 1, so early at 2 and late at 4 hear nothing. The
  // touch listener at priority 1 stays silent because a hover is no touch.
  auto stopper = d.addEventListenerWithFixedPriority(listener("first", true), 1);
  d.dispatchMouseMove({1, 2});
  EXPECT_EQ(log, (std::vector<std::string>{"first:moved@1,2"}));
  log.clear();
  d.setEnabled(false);
  d.dispatchMouseMove({5, 5});
  d.dispatchMouseLeave();
  EXPECT_TRUE(log.empty());
}
