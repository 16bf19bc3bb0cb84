/*
 * Measures how far two RGBA frames are apart in one pass over their bytes, and judges the result
 * against the fixed tolerance.
 */
#include "FrameDifference.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {

std::string FrameDifference::describe() const {
  char text[160];
  std::snprintf(text, sizeof text, "largest %d, mean %.3f, %zu of %zu pixels (%.3f%%) over %d", largest, mean,
                pixelsOver, pixels, fractionOver() * 100, kFrameThreshold);
  return text;
}

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int threshold) {
  FrameDifference d;
  if (a.size() != b.size()) {
    // Unequal sizes leave pixels at 0, so fractionOver() gives 0; it is the mean of 255 that makes
    // withinTolerance() refuse such a pair.
    d.largest = 255;
    d.mean = 255;
    return d;
  }
  d.pixels = a.size() / 4;
  unsigned long long sum = 0;
  for (size_t p = 0; p < d.pixels; ++p) {
    // A pixel counts once, by its worst channel: at threshold 24, differences of 30, 40, 0 and 0
    // add one to pixelsOver and 70 to sum.
    int worst = 0;
    for (size_t c = 0; c < 4; ++c) {
      const int diff = std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
      worst = std::max(worst, diff);
      sum += static_cast<unsigned>(diff);
    }
    d.largest = std::max(d.largest, worst);
    if (worst > threshold) ++d.pixelsOver;
  }
  d.mean = d.pixels ? static_cast<double>(sum) / static_cast<double>(d.pixels * 4) : 0;
  return d;
}

bool withinTolerance(const FrameDifference& d) { return d.fractionOver() <= kFrameFractionOver && d.mean < kFrameMean; }

}  // namespace host
