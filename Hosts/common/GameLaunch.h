#pragma once
// Starting the game the way the phone host does: the start hook, the
// edition identifier through the native entry, then the launch.
#include <functional>
#include <string>

namespace host {

// False when the game could not be started.
bool launchGame(const std::string& edition);

// Destroys the engine that configureEngine() made, so a host leaves nothing
// behind when it returns from main.
void shutdownGame();

// What the host does when the game asks it to close the application.
void setExitRequestHandler(std::function<void()> handler);

}  // namespace host
