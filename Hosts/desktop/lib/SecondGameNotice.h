#pragma once
// What a second game on a data folder already in use tells the player
// before it ends: one line on standard error and, where SDL can show one
// (video started), the same in a message box that waits for the player's OK.
#include <string>

namespace host {

// `holder` is the other game's process, 0 when unknown.
void tellAnotherGameHasTheFolder(const std::string& folder, long holder);

// The line itself, without its newline.
std::string anotherGameLine(const std::string& folder, long holder);

}  // namespace host
