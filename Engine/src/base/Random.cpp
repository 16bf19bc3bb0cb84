#include "eng/base/Random.h"

#include <algorithm>
#include <cmath>

#include "eng/EngineContext.h"

namespace eng {

Random& Random::instance() { return context().random(); }

Random::Random() : m_engine(std::random_device{}()) {}

float Random::uniform(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // 24 bits fill a float's mantissa exactly, so the result stays below hi.
  const float unit = static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
  // Rounding of the scaled value may still reach hi: keep the range half-open.
  return std::min(lo + (hi - lo) * unit, std::nextafter(hi, lo));
}

// uniform(-1, 1) without working out the largest float below 1 each time:
// particles draw a dozen of these for every spark.
float Random::spread() {
  constexpr float kBelowOne = 1.0f - 1.0f / 16777216.0f;  // std::nextafter(1.0f, -1.0f)
  const float unit = static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
  return std::min(-1.0f + 2.0f * unit, kBelowOne);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi);
  return d(m_engine);
}

}  // namespace eng
