#include "Game/GameScene/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Less ahead than this is beside, not ahead (items of one row differ by a
// few points of rounding).
constexpr float kAhead = 1;
// An item more than twice as far aside as ahead (about 63 degrees off the
// arrow) is not that way: Right on a bottom button never jumps to a corner.
constexpr float kWidestAside = 2;
constexpr float kAsideWeight = 2;
}  // namespace

int NearestToward(const std::vector<FocusBox>& items, int from, eng::Vec2 direction) {
  if (from < 0 || from >= static_cast<int>(items.size())) return -1;
  const eng::Vec2 origin = items[static_cast<size_t>(from)].centre;
  int best = -1;
  float bestCost = 0;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (i == from) continue;
    const eng::Vec2 d = items[static_cast<size_t>(i)].centre - origin;
    const float ahead = d.x * direction.x + d.y * direction.y;
    const float aside = std::fabs(d.x * direction.y - d.y * direction.x);
    // Not a number (an item with no place) is never ahead either.
    if (!(ahead >= kAhead) || aside > kWidestAside * ahead) continue;
    const float cost = ahead + kAsideWeight * aside;
    if (best < 0 || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

void ReadingOrder(const std::vector<FocusBox>& items, std::vector<int>& out) {
  out.resize(items.size());
  std::iota(out.begin(), out.end(), 0);
  const auto at = [&items](int i) -> const FocusBox& { return items[static_cast<size_t>(i)]; };
  // Top first; then, row by row, left first.
  std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return at(a).centre.y > at(b).centre.y; });
  for (size_t start = 0; start < out.size();) {
    const FocusBox& first = at(out[start]);
    size_t end = start + 1;
    while (end < out.size() && first.centre.y - at(out[end]).centre.y <= first.height / 2) ++end;
    std::stable_sort(out.begin() + static_cast<long>(start), out.begin() + static_cast<long>(end),
                     [&](int a, int b) { return at(a).centre.x < at(b).centre.x; });
    start = end;
  }
}
