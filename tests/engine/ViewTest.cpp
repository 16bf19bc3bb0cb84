/*
 * Checks that a view's title observer is told of changed titles alone, and that a new view reports
 * neither keyboard nor desktop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineScope.h"
#include "eng/platform/Application.h"

TEST(View, TheTitleObserverHearsOnlyRealChanges) {
  testing_support::EngineScope engine;
  eng::RefPtr<eng::View> view(eng::View::create("Plindor"));
  std::vector<std::string> seen;
  view->setTitleObserver([&seen](const std::string& t) { seen.push_back(t); });
  view->setTitle("Plindor");
  view->setTitle("Plindor — 第3关 — 1250");
  view->setTitle("Plindor — 第3关 — 1250");
  view->setTitle("Plindor");
  // Four calls, two reports: setting the initial title and repeating the second are silent, while
  // going back to the first is a change.
  EXPECT_EQ(seen, (std::vector<std::string>{"Plindor — 第3关 — 1250", "Plindor"}));
  EXPECT_EQ(view->getTitle(), "Plindor");
  EXPECT_FALSE(view->hasKeyboard());  // a phone's view, unless its host says otherwise
  EXPECT_FALSE(view->isDesktop());
}
