#pragma once
// A window of a picture stretched with linear filtering: the pixels that
// SDL_SoftStretchLinear gives at those places when it stretches the whole
// part, without making the whole. A picture zooming in from many times its
// size costs the pixels that show, not a copy larger than the screen.
#include <SDL.h>

namespace eng {

// `part` of `from` stretched to width x height; the pixels of `window` (in
// the stretched picture's own pixels, inside it) go to `to`, which is
// window-sized. Both surfaces are 32 bits a pixel, in the same order.
void stretchWindow(const SDL_Surface* from, const SDL_Rect& part, int width, int height, const SDL_Rect& window,
                   SDL_Surface* to);

}  // namespace eng
