#pragma once
// Paces the desktop frame loop at 60 frames per second without burning a
// core: a frame's time step is the time since the last frame began, and what
// is left of its sixtieth of a second is waited (for input that cannot wait).
#include <SDL.h>

namespace host {

class FramePacer {
 public:
  static constexpr double kFrameTime = 1.0 / 60.0;
  // A step is never longer than this (a stall, a dragged window or a
  // debugger must not fast-forward the game) unless a wait allowed it.
  static constexpr double kLongestStep = 0.1;

  FramePacer();
  // A new frame begins; returns the seconds since the last one, at most
  // `longest`.
  float beginFrame(double longest = kLongestStep);
  // Seconds since the frame that began last.
  double sinceFrameBegan() const;
  // Seconds left of the frame that began last (0 when it is over).
  double restOfFrame() const;
  // Forgets the time that passed (the window was minimised, or the game
  // waited for input with nothing due).
  void restart();

 private:
  double since(Uint64 start) const;
  Uint64 m_frequency;
  Uint64 m_frameStart;
};

}  // namespace host
