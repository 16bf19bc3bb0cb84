#pragma once
// Breaking text into lines and rasterising them with SDL_ttf. Measuring works
// without any display; rendering happens only when a backend needs pixels.
#include <string>
#include <vector>

#include "eng/base/Types.h"
#include "eng/render/TextureCache.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng {

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> lineWidths;
  int width = 0;
  int height = 0;
  int lineSkip = 0;
};

// Lines are split at '\n' and, when `wrapWidth` > 0, broken so each fits:
// at the last space when the line has one, else between characters (which is
// where Chinese text breaks).
TextLayout layoutText(_TTF_Font* font, const std::string& utf8, int wrapWidth);

// RGBA32 surface of layout.width x layout.height with the glyphs in `color`
// (its alpha scales the coverage). Null for an empty layout or on failure.
SDL_Surface* renderText(_TTF_Font* font, const TextLayout& layout, Color4B color, TextAlign align);

}  // namespace eng
