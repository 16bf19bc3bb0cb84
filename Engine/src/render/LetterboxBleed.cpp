/*
 * Reads the outermost line of pixels on two opposite sides of the picture, blurs each along its
 * length and stretches it over the bar beside it. fill() picks the sides and draws, readEdge()
 * brings one line back from the target into a one-pixel-thick texture, and soften() does the blur.
 * The textures are kept between frames and remade when the length or the renderer changes.
 */
#include "render/LetterboxBleed.h"

#include <SDL.h>

#include <algorithm>

#include "eng/base/Log.h"

namespace eng {
namespace {

// Box average over a window of 2r + 1 pixels, per channel, with the ends held.
void soften(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int length, int r) {
  out.resize(in.size());
  for (int c = 0; c < 4; ++c) {
    int sum = 0;
    auto at = [&](int i) { return static_cast<int>(in[static_cast<size_t>(std::clamp(i, 0, length - 1)) * 4 + c]); };
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      out[static_cast<size_t>(i) * 4 + c] = static_cast<uint8_t>(sum / (2 * r + 1));
      // Slides the window: the pixel entering on the right is added, the one leaving on the left
      // removed. With r = 1 and values 0, 30, 60 the sums are 30, 90, 150, giving 10, 30, 50.
      sum += at(i + r + 1) - at(i - r);
    }
  }
}

}  // namespace

LetterboxBleed::~LetterboxBleed() { release(); }

void LetterboxBleed::release() {
  for (Strip* s : {&m_first, &m_second}) {
    if (s->texture) SDL_DestroyTexture(s->texture);
    *s = Strip{};
  }
}

bool LetterboxBleed::readEdge(SDL_Renderer* renderer, int x, int y, int length, bool vertical, Strip& strip) {
  m_line.resize(static_cast<size_t>(length) * 4);
  const SDL_Rect line{x, y, vertical ? 1 : length, vertical ? length : 1};
  // A column comes back one pixel a row: its pitch is one pixel.
  if (SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_RGBA32, m_line.data(), vertical ? 4 : length * 4) != 0)
    return false;
  // The blur grows with the edge: 1080 pixels give a radius of 27, a window of 55. Below 80 pixels
  // the radius stays at 1.
  soften(m_line, m_soft, length, std::max(1, length / 40));
  if (!strip.texture || strip.length != length) {
    if (strip.texture) SDL_DestroyTexture(strip.texture);
    strip.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                      vertical ? 1 : length, vertical ? length : 1);
    strip.length = length;
    if (!strip.texture) return false;
    SDL_SetTextureBlendMode(strip.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(strip.texture, SDL_ScaleModeLinear);
  }
  return SDL_UpdateTexture(strip.texture, nullptr, m_soft.data(), vertical ? 4 : length * 4) == 0;
}

void LetterboxBleed::fill(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH) {
  // Textures belong to the renderer that made them and cannot be drawn with another.
  if (renderer != m_renderer) {
    release();
    m_renderer = renderer;
  }
  const bool sides = x > 0 || x + w < outW;
  const bool ends = y > 0 || y + h < outH;
  if ((!sides && !ends) || w <= 0 || h <= 0) return;
  // The bars lie outside the picture, so a clip left set could cut them off. It is not put back
  // afterwards.
  SDL_RenderSetClipRect(renderer, nullptr);
  // Bars left and right take the picture's outer columns, bars above and
  // below its outer rows (a picture fitted by aspect has only one pair).
  const bool vertical = sides;
  const int length = vertical ? h : w;
  // Both edges are read before either bar is drawn, so a failed read leaves both bars untouched.
  if (!readEdge(renderer, x, y, length, vertical, m_first) ||
      !readEdge(renderer, vertical ? x + w - 1 : x, vertical ? y : y + h - 1, length, vertical, m_second)) {
    ENG_LOGD("LetterboxBleed, the picture's edge cannot be read: %s", SDL_GetError());
    return;
  }
  // A 1440x1080 picture at x = 240 in a 1920x1080 target gives bars at x = 0 and x = 1680, each
  // 240 wide.
  const SDL_Rect before = vertical ? SDL_Rect{0, y, x, h} : SDL_Rect{x, 0, w, y};
  const SDL_Rect after = vertical ? SDL_Rect{x + w, y, outW - x - w, h} : SDL_Rect{x, y + h, w, outH - y - h};
  if (before.w > 0 && before.h > 0) SDL_RenderCopy(renderer, m_first.texture, nullptr, &before);
  if (after.w > 0 && after.h > 0) SDL_RenderCopy(renderer, m_second.texture, nullptr, &after);
}

}  // namespace eng
