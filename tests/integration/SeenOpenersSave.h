#pragma once
// The shell command a tester runs before a scripted run that tests something
// other than the openers: the save tool writes a save that has seen the
// tutorial (slot 16) and signed in today (slot 12, today's UTC day number),
// so neither the tutorial nor the sign-in calendar opens by itself.
#include <string>

inline std::string seenOpenersSaveCommand(const std::string& saveFile) {
  return std::string(PLINDOR_SAVE_BINARY) + " set " + saveFile + " 16=1 12=$(( $(date +%s) / 86400 )) 2>/dev/null && ";
}
