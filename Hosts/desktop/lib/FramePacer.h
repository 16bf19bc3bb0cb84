#pragma once
// Paces the desktop frame loop at 60 frames per second without burning a
// core: a frame's time step is the time since the last frame began, and what
// is left of its sixtieth of a second is slept.
#include <SDL.h>

namespace host {

class FramePacer {
 public:
  FramePacer();
  // A new frame begins; returns the seconds since the last one, at most 0.1
  // (a stall, a dragged window or a debugger, must not fast-forward the game).
  float beginFrame();
  // Sleeps what is left of the frame that began last.
  void sleepRestOfFrame() const;
  // Forgets the time that passed (the window was minimised).
  void restart();

 private:
  double since(Uint64 start) const;
  Uint64 m_frequency;
  Uint64 m_frameStart;
};

}  // namespace host
