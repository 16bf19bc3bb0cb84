#pragma once
// Starting the game the way the phone host does: the start hook, the
// edition identifier through the native entry, then the launch. The host's
// answers to the game's requests are registered here too: the device
// identity (an identifier kept in the data folder) and the network state
// (the machine's interfaces) for every desktop host, closing and opening a
// web page as each host says.
#include <functional>
#include <string>

#include "Base/Registration.h"

namespace host {

// False when the game could not be started.
bool launchGame(const std::string& edition);

// A new best score, and a new player's first save, are written on a thread
// of its own, so no frame waits for the disk (SaveManager::SetWriteBehind);
// for a host whose frames are paced in real time. Scripted hosts leave it off: their save
// file holds each best as it is shown.
void writeSavesBehind();

// Destroys the engine that configureEngine() made, so a host leaves nothing
// behind when it returns from main.
void shutdownGame();

// What the host does when the game asks to end: to close the application
// (status 0) or to end the process with a status. The handler only takes
// note; the host then leaves its main loop after the frame and shuts the
// game down, as when its window closes. Once the registration ends (and
// before one is made) such requests are logged only: keep it no longer than
// what the handler captures.
Registration setExitRequestHandler(std::function<void(int status)> handler);

// What the host does when the game asks it to open a web page, while the
// registration lives. Only http and https addresses reach `handler`;
// anything else (a local file, another program's scheme) is refused with a
// log line.
Registration setOpenUrlHandler(std::function<void(const std::string&)> handler);
bool isWebAddress(const std::string& url);

}  // namespace host
