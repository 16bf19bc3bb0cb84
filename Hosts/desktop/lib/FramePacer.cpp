/*
 * Measures frame steps with SDL's performance counter, all relative to m_frameStart, which
 * beginFrame() and restart() move to the present.
 */
#include "FramePacer.h"

#include <algorithm>

namespace host {

FramePacer::FramePacer() : m_frequency(SDL_GetPerformanceFrequency()), m_frameStart(SDL_GetPerformanceCounter()) {}

double FramePacer::since(Uint64 start) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(m_frequency);
}

double FramePacer::sinceFrameBegan() const { return since(m_frameStart); }

float FramePacer::beginFrame(double longest) {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double step = static_cast<double>(now - m_frameStart) / static_cast<double>(m_frequency);
  m_frameStart = now;
  // longest can raise the cap but not lower it: 2.0 lets a 1.5 s step through, while 0.01 still
  // allows 0.1. Time above the cap is lost, not carried over.
  return static_cast<float>(std::min(step, std::max(longest, kLongestStep)));
}

double FramePacer::restOfFrame() const { return std::max(kFrameTime - since(m_frameStart), 0.0); }

void FramePacer::restart() { m_frameStart = SDL_GetPerformanceCounter(); }

}  // namespace host
