#pragma once

namespace eng {

// Fixed frame times do not add up exactly (30 x 1/60 falls short of 0.5): a
// clock that comes this close to a deadline has reached it. Actions, timers
// and transitions all measure with it, so what is due together ends together.
constexpr double kTimeTolerance = 1e-5;

}  // namespace eng
