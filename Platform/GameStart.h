#pragma once
// Bringing the game up and down, the same way for every host.
#include <string>

#include "eng/base/Types.h"

namespace platform {

// A fresh engine, current from now on, and the game context beside it
// (GameContext.h: the current one, else a fresh one): resources below
// `resourceRoot` (the folder, or the zip archive, that holds res_game/), the
// save file in `writableFolder`, a window of `window` points.
void createEngine(const std::string& resourceRoot, const std::string& writableFolder, eng::Size window);

// The start hook, then the application delegate's launch; `env` is the
// host's native-interface environment, when it has one. False when the game
// did not start.
bool launchApplication(void* env = nullptr);

// Ends the running scene and destroys the game context, then the engine.
void destroyEngine();

}  // namespace platform
