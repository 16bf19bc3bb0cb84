#pragma once
#include <string>
#include <vector>

// Global start-up: preloads the sound effects and loads the data tables.
void BaseInit();

// The game's resource folders, searched in this order (the first folder
// holding a name wins).
const std::vector<std::string>& GameSearchPaths();
