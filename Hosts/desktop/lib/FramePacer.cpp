#include "FramePacer.h"

#include <algorithm>

namespace host {
namespace {
constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;
}  // namespace

FramePacer::FramePacer()
    : m_frequency(SDL_GetPerformanceFrequency()), m_frameStart(SDL_GetPerformanceCounter()) {}

double FramePacer::since(Uint64 start) const {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(m_frequency);
}

float FramePacer::beginFrame() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double step = static_cast<double>(now - m_frameStart) / static_cast<double>(m_frequency);
  m_frameStart = now;
  return static_cast<float>(std::min(step, kLongestStep));
}

void FramePacer::sleepRestOfFrame() const {
  const double spent = since(m_frameStart);
  if (spent < kFrameTime) SDL_Delay(static_cast<Uint32>((kFrameTime - spent) * 1000.0));
}

void FramePacer::restart() { m_frameStart = SDL_GetPerformanceCounter(); }

}  // namespace host
