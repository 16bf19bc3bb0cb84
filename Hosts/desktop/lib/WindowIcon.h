#pragma once
// The window's icon: the application icon's 128-pixel picture, built into
// the program (the window has it wherever the program runs from).
#include <SDL.h>

namespace host {

// False, with a log line, when the picture could not be read.
bool setWindowIcon(SDL_Window* window);

}  // namespace host
