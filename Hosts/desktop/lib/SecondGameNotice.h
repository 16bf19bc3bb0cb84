#pragma once
// What a second game on a data folder already in use tells the player
// before it ends: one line on standard error and, when there is a display,
// the same in a message box that waits for the player's OK. SDL shows the
// box from a process of its own, forked: it is asked before the program
// starts any thread (a fork copies only the thread that makes it, and a lock
// another thread held would never be let go in the copy).
#include <string>

namespace host {

// `holder` is the other game's process, 0 when unknown.
void tellAnotherGameHasTheFolder(const std::string& folder, long holder);

// The line itself, without its newline.
std::string anotherGameLine(const std::string& folder, long holder);

}  // namespace host
