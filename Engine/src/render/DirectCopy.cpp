/*
 * Draws one unscaled texture copy by blending rows straight into the surface behind a software
 * renderer. copyDirect first runs a chain of checks that touch no pixels, so a refusal leaves the
 * target and SDL's queue as they were. It then works out the visible rectangle, flushes SDL, locks
 * the texture, blends row by row and unlocks. The two helpers settle the blend mode and the
 * drawable area.
 */
#include "render/DirectCopy.h"

#include <cstdint>

#include "render/PixelBlend.h"

namespace eng::detail {
namespace {

bool blendOfTexture(SDL_Texture* texture, SDL_Color colour, BlendMode& blend) {
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0) return false;
  if (mode == SDL_BLENDMODE_ADD) {
    blend = BlendMode::Additive;
    return true;
  }
  // Untinted and opaque, SDL blends alpha with arithmetic of its own.
  blend = BlendMode::Alpha;
  // The AND is 255 only when all four channels are 255: 255, 255, 255, 128 gives 128 and is taken.
  // Modes other than add and blend are refused.
  return mode == SDL_BLENDMODE_BLEND && (colour.r & colour.g & colour.b & colour.a) != 255;
}

// Where SDL's software renderer lets a copy draw: the viewport, within the clip when one is set.
SDL_Rect drawable(SDL_Renderer* renderer, const SDL_Surface* target) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_Rect area = viewport;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    // SDL reports the clip relative to the viewport: a clip at x 10 in a viewport at x 100 starts
    // at target column 110.
    clip.x += viewport.x;
    clip.y += viewport.y;
    if (!SDL_IntersectRect(&viewport, &clip, &area)) return {};
  }
  // Bounding by the surface keeps copyDirect's row pointers inside its pixels even when the
  // viewport reaches past the edge.
  const SDL_Rect whole{0, 0, target->w, target->h};
  SDL_Rect out{};
  return SDL_IntersectRect(&area, &whole, &out) ? out : SDL_Rect{};
}

}  // namespace

bool copyDirect(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect* part,
                const SDL_Rect& dest, SDL_Color colour) {
  if (!target || !texture || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4) return false;
  const Uint32 format = target->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  BlendMode blend{};
  if (!blendOfTexture(texture, colour, blend)) return false;
  Uint32 textureFormat = 0;
  int access = 0, texW = 0, texH = 0;
  if (SDL_QueryTexture(texture, &textureFormat, &access, &texW, &texH) != 0) return false;
  if (textureFormat != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING) return false;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 || SDL_GetTextureAlphaMod(texture, &a) != 0) return false;
  // SDL would modulate by what the texture holds, so colour must agree with it for both paths to
  // give the same pixels.
  if (r != colour.r || g != colour.g || b != colour.b || a != colour.a) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
  if (scaleX != 1.f || scaleY != 1.f || logicalW != 0 || logicalH != 0) return false;
  const SDL_Rect from = part ? *part : SDL_Rect{0, 0, texW, texH};
  if (from.w != dest.w || from.h != dest.h || from.x < 0 || from.y < 0 || from.x + from.w > texW ||
      from.y + from.h > texH)
    return false;

  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  const SDL_Rect to{dest.x + viewport.x, dest.y + viewport.y, dest.w, dest.h};
  const SDL_Rect area = drawable(renderer, target);
  SDL_Rect shown{};
  if (!SDL_IntersectRect(&to, &area, &shown)) return true;  // nothing of it shows, as SDL would find
  SDL_RenderFlush(renderer);                                // what SDL holds lies under this
  void* pixels = nullptr;
  int pitch = 0;
  // A software streaming texture hands out its own pixels: read here, never written.
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  const auto* source = static_cast<const uint32_t*>(pixels);
  const int sourcePitch = pitch / 4, targetPitch = target->pitch / 4;
  const bool unusedAlpha = format == SDL_PIXELFORMAT_RGB888;
  const Modulate mod{colour.r, colour.g, colour.b, colour.a};
#if defined(__SSE2__)
  // The highest lane is listed first, so blue lands in the lowest one, matching the byte order of
  // an ARGB8888 pixel in x86 memory.
  const __m128i modulate =
      _mm_set_epi16(colour.a, colour.r, colour.g, colour.b, colour.a, colour.r, colour.g, colour.b);
#endif
  for (int y = 0; y < shown.h; ++y) {
    // What clipping cuts off at the left or top is skipped in the source too: with from.x 10, to.x
    // -5 and shown.x 0, reading starts at column 15.
    const uint32_t* in =
        source + static_cast<ptrdiff_t>(from.y + shown.y - to.y + y) * sourcePitch + (from.x + shown.x - to.x);
    uint32_t* out =
        static_cast<uint32_t*>(target->pixels) + static_cast<ptrdiff_t>(shown.y + y) * targetPitch + shown.x;
    int x = 0;
#if defined(__SSE2__)
    // A row of 10 pixels takes two groups of four here, and the loop below finishes pixels 8 and
    // 9.
    for (; x + 4 <= shown.w; x += 4) blendFour(in + x, out + x, modulate, blend, unusedAlpha);
#endif
    for (; x < shown.w; ++x) out[x] = blendPixel(in[x], out[x], mod, blend, unusedAlpha);
  }
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace eng::detail
