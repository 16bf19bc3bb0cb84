#pragma once
// Where the keyboard's focus goes, worked out from where the items stand on
// the screen: an arrow goes to the nearest item in its direction, Tab goes
// in reading order (rows from the top, each row from the left). Points are
// the scene's, y up.
#include <vector>

#include "eng/base/Types.h"

struct FocusBox {
  eng::Vec2 centre;
  float height = 0;
};

// The item an arrow moves to from item `from`: of those whose middle lies
// ahead in `direction` (a unit step: (1, 0) right, (0, -1) down) and at
// most twice as far aside as ahead, the one with the least distance ahead
// plus twice the distance aside, so a button straight ahead wins over a
// nearer one off to the side. -1 when none lies that way (the focus stays;
// it does not wrap).
int NearestToward(const std::vector<FocusBox>& items, int from, eng::Vec2 direction);

// The items' indices in reading order. An item belongs to the row above it
// when its middle lies within half that row's first item's height of that
// item's middle; equal places keep the items' own order.
void ReadingOrder(const std::vector<FocusBox>& items, std::vector<int>& out);
