/*
 * Works out angles, distances and overlaps for points in the plane. AngleForLine and PointInArea
 * first cut coordinate differences to whole units, so offsets below one unit count as zero there.
 */
#include "Base/BaseUtil.h"

#include <climits>
#include <cmath>

namespace {

// One float step below the nearest float to pi; angle conventions rely on it.
constexpr float kPiApprox = 3.1415925f;

// Casting a float beyond int's range is undefined, so such values stop at the ends. The negated
// test also catches NaN, which fails both comparisons and becomes 0.
int truncToInt(float v) {
  if (!(v > static_cast<float>(INT_MIN) && v < static_cast<float>(INT_MAX))) {
    return std::isnan(v) ? 0 : (v > 0 ? INT_MAX : INT_MIN);
  }
  return static_cast<int>(v);
}

}  // namespace

// ---- geometry ---------------------------------------------------------------

float BaseUtil::Angle2HuDu(float deg) { return deg / 180.0f * kPiApprox; }
float BaseUtil::HuDu2Angle(float rad) { return rad / kPiApprox * 180.0f; }

// Mirrors the turning direction: 90 becomes 270, and 0 becomes 360, not 0. Input outside 0 to 360
// gives 0.
float BaseUtil::AngleSwitch(float deg) { return (deg >= 0 && deg < 360) ? 360 - deg : 0; }

float BaseUtil::AngleForLine(eng::Vec2 a, eng::Vec2 b) {
  const int dx = mathAbs(truncToInt(a.x - b.x));
  const int dy = mathAbs(truncToInt(a.y - b.y));
  if (dx == 0 && dy == 0) return 0;
  if (dx == 0) return a.y < b.y ? 90 : 270;
  if (dy == 0) return a.x < b.x ? 0 : 180;
  // The acute angle to the x axis, placed in its quadrant below: from (0,0) to (-10,10) it is
  // about 45, giving 180 - 45 = 135.
  const float r = HuDu2Angle(std::atan(static_cast<float>(dy) / static_cast<float>(dx)));
  if (a.x < b.x) return a.y < b.y ? r : 360 - r;
  return a.y < b.y ? 180 - r : r + 180;
}

eng::Vec2 BaseUtil::GetLinePoint(eng::Vec2 p, float deg, float dist) {
  if (dist < 0) return p;
  const float rad = Angle2HuDu(deg);
  return {p.x + std::cos(rad) * dist, p.y + std::sin(rad) * dist};
}

float BaseUtil::GetPointDistance(eng::Vec2 a, eng::Vec2 b) { return a.distance(b); }

bool BaseUtil::PointInArea(eng::Vec2 a, eng::Vec2 b, float r) {
  const double dx = mathAbs(truncToInt(a.x - b.x));
  const double dy = mathAbs(truncToInt(a.y - b.y));
  return std::sqrt(dx * dx + dy * dy) < r;
}

bool BaseUtil::posEqual(eng::Vec2 a, eng::Vec2 b) { return a.x == b.x && a.y == b.y; }

bool BaseUtil::isUnionRect(const short* a, const short* b) {
  if (!a || !b) return false;
  // Entries 0 and 1 are the low x and y, 2 and 3 the high ones; rectangles that only share an edge
  // do not overlap.
  return b[0] < a[2] && a[0] < b[2] && b[1] < a[3] && a[1] < b[3];
}
