#pragma once
// How far two frames of the same size (RGBA rows) are apart: the largest
// difference of a channel, the mean over every channel, and the pixels one
// of whose channels differs by more than a threshold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct FrameDifference {
  int largest = 0;  // levels of 255
  double mean = 0;  // levels of 255, over every channel of every pixel
  size_t pixelsOver = 0;
  size_t pixels = 0;
  double fractionOver() const { return pixels ? static_cast<double>(pixelsOver) / static_cast<double>(pixels) : 0; }
  std::string describe() const;
};

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int threshold);

// The tolerance the OpenGL ES renderer keeps to against the software
// renderer on the same frame: at most half a percent of the pixels differ
// by more than 24 levels of 255 in a channel (an edge cut a pixel the other
// way), and the mean difference of all channels stays under 1.5 levels. Both
// place and sample by the same rules; what differs is arithmetic: under
// translucent layers the GPU rounds a blend where SDL rounds it down (a
// level a layer, two or three where SDL blits a translucent picture), and a
// stretched picture is filtered at SDL's points with the GPU's precision
// (a few levels between texels that differ much).
inline constexpr int kFrameThreshold = 24;
inline constexpr double kFrameFractionOver = 0.005;
inline constexpr double kFrameMean = 1.5;
bool withinTolerance(const FrameDifference& d);

}  // namespace host
