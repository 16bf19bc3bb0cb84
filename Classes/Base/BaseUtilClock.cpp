/*
 * Tells the time from a replaceable source and breaks second counts into whole units. The source
 * sits in GameContext, so setting or clearing it changes what later Time() calls return.
 */
#include "Base/BaseUtil.h"
#include "GameContext.h"

#include <sys/time.h>
#include <cstdio>
#include <ctime>
#include <utility>

// ---- clock ------------------------------------------------------------------

namespace {
std::function<long()>& clockSource() { return GameContext::Get().ClockSource(); }
}  // namespace

void BaseUtil::SetClockSource(std::function<long()> source) { clockSource() = std::move(source); }
void BaseUtil::UseSystemClock() { clockSource() = nullptr; }

long BaseUtil::Time() {
  const auto& source = clockSource();
  return source ? source() : static_cast<long>(std::time(nullptr));
}
long BaseUtil::TimeToDay(long secs) { return secs / 86400; }
long BaseUtil::TimeToHour(long secs) { return secs / 3600; }
long BaseUtil::TimeToMin(long secs) { return secs / 60; }

std::string BaseUtil::TimeToStr(long secs) {
  char buf[64];
  // Hours are not wrapped at a day: 90061 seconds give "25:01:01".
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", secs / 3600, (secs / 60) % 60, secs % 60);
  return buf;
}

// Microseconds within the current second, 0 to 999999: it starts over each second and bypasses the
// clock source.
int BaseUtil::currentTime() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return static_cast<int>(tv.tv_usec);
}
