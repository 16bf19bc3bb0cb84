#pragma once
// The engine's random numbers. One generator serves the whole engine so a
// test can make every draw repeatable with seed(); until seeded it starts
// from the system's entropy source, so each run of the game differs.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  static Random& instance();

  void seed(uint32_t value) { m_engine.seed(value); }
  uint32_t next() { return static_cast<uint32_t>(m_engine()); }
  // Uniform in [lo, hi); lo when the range is empty.
  float uniform(float lo, float hi);
  // Uniform in [-1, 1): the spread factor of a value with a variance.
  float spread();
  // Uniform whole number in [lo, hi]; lo when hi < lo.
  int range(int lo, int hi);

 private:
  friend class EngineContext;
  Random();
  std::mt19937 m_engine;
};

}  // namespace eng
