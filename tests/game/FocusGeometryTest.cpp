// Where the focus goes by the items' places: the nearest item an arrow's way
// (straight ahead before nearer ones aside, nothing beyond about 63 degrees
// off, no wrapping) and reading order with rows that tolerate small steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Game/GameScene/FocusGeometry.h"

namespace {

const eng::Vec2 kRight(1, 0), kLeft(-1, 0), kUp(0, 1), kDown(0, -1);

// A small menu: two corner buttons above a column of three.
//   0 (-240, 580)          1 (292, 580)
//              2 (0, -90)
//              3 (0, -220)
//              4 (0, -350)
std::vector<FocusBox> menu() {
  return {{{-240, 580}, 72}, {{292, 580}, 96}, {{0, -90}, 104}, {{0, -220}, 104}, {{0, -350}, 104}};
}

}  // namespace

TEST(FocusGeometry, AnArrowGoesToTheNearestItemItsWayAndNowhereElse) {
  struct Case {
    int from;
    eng::Vec2 direction;
    int to;
  };
  const std::vector<FocusBox> items = menu();
  for (const Case& c : {
           Case{1, kDown, 2},  // from the top right down to the column, not across to the top left
           Case{0, kDown, 2},
           Case{2, kUp, 0},    // the nearer corner
           Case{2, kDown, 3},  // straight ahead before anything aside
           Case{3, kUp, 2},
           Case{4, kDown, -1},   // nothing below: it stays
           Case{4, kRight, -1},  // the top right corner is too far aside to be "right"
           Case{0, kRight, 1},
           Case{1, kRight, -1},
           Case{1, kLeft, 0},
       }) {
    EXPECT_EQ(NearestToward(items, c.from, c.direction), c.to)
        << "from " << c.from << " towards (" << c.direction.x << ", " << c.direction.y << ")";
  }
}

TEST(FocusGeometry, StraightAheadWinsOverANearerItemAside) {
  // From the origin to the right: one 100 ahead in line, one 60 ahead and 40 up.
  const std::vector<FocusBox> items = {{{0, 0}, 50}, {{100, 0}, 50}, {{60, 40}, 50}};
  EXPECT_EQ(NearestToward(items, 0, kRight), 1) << "100 + 0 beats 60 + 2 x 40";
  EXPECT_EQ(NearestToward(items, 0, kUp), 2);
}

TEST(FocusGeometry, NoPlaceOrNoItemMovesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<FocusBox> items = {{{0, 0}, 50}, {{nan, nan}, 50}};
  EXPECT_EQ(NearestToward(items, 0, kRight), -1) << "an item with no place is never ahead";
  EXPECT_EQ(NearestToward(items, 5, kRight), -1);
  EXPECT_EQ(NearestToward({}, 0, kRight), -1);
}

TEST(FocusGeometry, ReadingOrderTakesRowsFromTheTopEachFromTheLeft) {
  std::vector<int> order;
  ReadingOrder(menu(), order);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));

  // A row whose items stand a little higher or lower is still one row; the
  // next row begins below half the first item's height.
  const std::vector<FocusBox> rows = {{{150, -4}, 66}, {{-150, 3}, 66}, {{238, 56}, 72},
                                      {{-50, 0}, 66},  {{0, -200}, 80}, {{-300, -190}, 80}};
  ReadingOrder(rows, order);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0, 5, 4}));

  ReadingOrder({}, order);
  EXPECT_TRUE(order.empty());
}
