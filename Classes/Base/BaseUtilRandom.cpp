/*
 * Draws raw 32-bit numbers and maps them onto ranges. The draws come from the source held in
 * GameContext, or from arc4random when none is set.
 */
#include "Base/BaseUtil.h"
#include "GameContext.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace {

std::function<uint32_t()>& randomSource() { return GameContext::Get().RandomSource(); }

uint32_t nextRandom() {
  auto& source = randomSource();
  return source ? source() : arc4random();
}

}  // namespace

// ---- random numbers ---------------------------------------------------------

int BaseUtil::randNum(int) { return static_cast<int>(nextRandom()); }

int BaseUtil::randIndex(uint32_t raw, int n) {
  const int v = static_cast<int>(raw);
  // Negating in unsigned arithmetic keeps INT_MIN defined. A raw 0xFFFFFFFF is -1, so 1, and with
  // n = 6 gives index 1.
  const unsigned absV = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  return static_cast<int>(absV % static_cast<unsigned>(n));
}

int BaseUtil::randNum1(int n, int) {
  if (n <= 0) return 0;
  return randIndex(nextRandom(), n);
}

int BaseUtil::randNum2(int lo, int hi, int) { return randNum2From(nextRandom, lo, hi); }

void BaseUtil::SetRandomSource(std::function<uint32_t()> source) { randomSource() = std::move(source); }

void BaseUtil::SeedRandom(uint32_t seed) {
  // Copies of a std::function copy its captures; the shared pointer makes them all advance one
  // engine instead of repeating its numbers.
  auto engine = std::make_shared<std::mt19937>(seed);
  SetRandomSource([engine] { return static_cast<uint32_t>((*engine)()); });
}

void BaseUtil::UseSystemRandom() { randomSource() = nullptr; }
