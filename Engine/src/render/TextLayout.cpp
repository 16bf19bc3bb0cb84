/*
 * Measures text into lines first and draws those same lines later, so the size is known before any
 * pixel exists. Each paragraph is cut at the wrap width, and every line is stored with its
 * measured width, which later places it when centred or right-aligned. Rendering must use the same
 * font and size as the layout, because it trusts the stored widths and line distance.
 */
#include "TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "eng/base/Log.h"

namespace eng {
namespace {

int textWidth(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the UTF-8 sequence starting at `s[i]`, never past the end.
size_t charLength(const std::string& s, size_t i) {
  auto lead = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xE4 >> 4 is 0xE, so three bytes. A stray or malformed byte
  // counts as one, which keeps the caller moving forward.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

// Keeps lines and lineWidths the same length, index for index. The width is measured before the
// string is moved away.
void addLine(TTF_Font* font, TextLayout& out, std::string line) {
  out.lineWidths.push_back(textWidth(font, line));
  out.lines.push_back(std::move(line));
}

void wrapParagraph(TTF_Font* font, const std::string& para, int wrapWidth, TextLayout& out) {
  std::string line;
  size_t i = 0;
  while (i < para.size()) {
    size_t n = charLength(para, i);
    std::string candidate = line + para.substr(i, n);
    // An empty line takes its first character even if that alone is too wide; otherwise a narrow
    // wrap width would loop forever. When a line breaks, i stays put and the same character is
    // tried again on the next one.
    if (line.empty() || textWidth(font, candidate) <= wrapWidth) {
      line = std::move(candidate);
      i += n;
      continue;
    }
    size_t space = line.find_last_of(' ');
    // With room for four characters, "ab cd" breaks when 'd' comes: the space at 2 leaves "ab",
    // and "c" is carried over to become "cd". A space at 0 does not count, as breaking there would
    // give an empty line.
    if (space != std::string::npos && space > 0) {
      // Carry the word after the space over to the next line.
      std::string rest = line.substr(space + 1);
      line.resize(space);
      addLine(font, out, std::move(line));
      line = std::move(rest);
    } else {
      addLine(font, out, std::move(line));
      line.clear();
      if (para[i] == ' ') i += 1;  // a break swallows the space it happens at
    }
  }
  // Runs for an empty paragraph too, so a blank line in the text keeps its height.
  addLine(font, out, std::move(line));
}

}  // namespace

TextLayout layoutText(TTF_Font* font, const std::string& utf8, int wrapWidth) {
  TextLayout out;
  if (!font) return out;
  size_t start = 0;
  for (;;) {
    size_t end = utf8.find('\n', start);
    std::string para = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (wrapWidth > 0) {
      wrapParagraph(font, para, wrapWidth, out);
    } else {
      addLine(font, out, std::move(para));
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  out.lineSkip = TTF_FontLineSkip(font);
  // Each pass of the loop adds at least one line, even for empty text, so there is a largest
  // element to read.
  out.width = *std::max_element(out.lineWidths.begin(), out.lineWidths.end());
  // The last line needs only the font's height: three lines with a skip of 20 and a height of 24
  // make 2 * 20 + 24 = 64.
  out.height = out.lineSkip * static_cast<int>(out.lines.size() - 1) + TTF_FontHeight(font);
  return out;
}

SDL_Surface* renderText(TTF_Font* font, const TextLayout& layout, Color4B color, TextAlign align) {
  if (!font || layout.width <= 0 || layout.height <= 0) return nullptr;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!canvas) return nullptr;
  SDL_FillRect(canvas, nullptr, 0);
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    if (layout.lines[i].empty()) continue;
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!line) {
      ENG_LOGW("TextureCache::textTexture, SDL_ttf cannot render \"%s\": %s", layout.lines[i].c_str(), TTF_GetError());
      continue;
    }
    int slack = layout.width - layout.lineWidths[i];
    int x = align == TextAlign::Center ? slack / 2 : align == TextAlign::Right ? slack : 0;
    SDL_Rect dst{x, static_cast<int>(i) * layout.lineSkip, line->w, line->h};
    // A plain copy: blending onto the transparent canvas would darken the glyph edges.
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(line, nullptr, canvas, &dst);
    SDL_FreeSurface(line);
  }
  if (color.a != 255) {
    SDL_LockSurface(canvas);
    for (int y = 0; y < canvas->h; ++y) {
      auto* row = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
      // Scales the fourth byte, alpha in RGBA32: coverage 200 with alpha 128 becomes 200 * 128 /
      // 255 = 100. Colour bytes stay as they are.
      for (int x = 0; x < canvas->w; ++x) row[x * 4 + 3] = static_cast<uint8_t>(row[x * 4 + 3] * color.a / 255);
    }
    SDL_UnlockSurface(canvas);
  }
  return canvas;
}

}  // namespace eng
