#pragma once
// An upright picture copied at its own size into a software target, blended
// here rather than by SDL where SDL's blit is the arithmetic of
// PixelBlend.h (a tinted or fading picture, or an additive one): the same
// pixels, four at a time. SDL's own untinted alpha blit rounds otherwise and
// is left to it.
#include <SDL.h>

#include "eng/render/Renderer.h"

namespace eng::detail {

// Copies `part` of `texture` (its whole when null) to `dest` (target pixels,
// relative to SDL's viewport, clipped as SDL clips) modulated by `colour`,
// in the texture's blend mode, after what SDL holds queued; false, having
// drawn nothing, for a copy it does not take.
bool copyDirect(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect* part,
                const SDL_Rect& dest, SDL_Color colour);

}  // namespace eng::detail
