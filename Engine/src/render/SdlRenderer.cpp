// The SDL backend: draws a frame's quads and triangles with SDL_Renderer,
// into a window or an offscreen surface.
//
// Index, in file order:
//   making one            createForWindow, createOffscreen, the destructor
//   the viewport          outputSize, setViewport, viewport, the pixel boxes
//   frames                startFrame, beginFrame, beginKeptFrame,
//                         repaintRegion, endFrame, fillBars
//   the underlay          keepUnderlay, repaintRegionFromUnderlay, endKeptFrame
//                         (the still draws a DamageRenderer keeps)
//   clipping              toPixels, pushClip, popClip, applyClip
//   drawing               drawTriangles, drawSoftware, quadClear and quadOutside
//                         (quads left out), upright quads as copies, direct
//                         triangles, submit
//   textures              upload, prepare, backendTexture, evictDeadTextures
//   reading pixels back   grabTarget, readPixels
#include "eng/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"
#include "render/DirectCopy.h"
#include "render/DirectTriangles.h"
#include "render/LetterboxBleed.h"
#include "render/StretchedCopies.h"
#include "render/UprightQuad.h"
#include "render/WindowPixels.h"

namespace eng {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

// Frames a backend copy may go undrawn before it is let go: ten seconds of
// animation (still frames are not drawn, so they do not count).
constexpr unsigned long long kUnusedTextureFrames = 600;

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, Kind kind) {
  if (!window) {
    ENG_LOGE("SdlRenderer::createForWindow, no window");
    return nullptr;
  }
  const bool wantSoftware = kind == Kind::Software;
  // Tried in order, and the first that SDL accepts wins: an accelerated renderer with vsync is
  // preferred, one without it is the fallback.
  const std::vector<Uint32> attempts =
      wantSoftware
          ? std::vector<Uint32>{SDL_RENDERER_SOFTWARE}
          : std::vector<Uint32>{SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED};
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
      // The new object owns the renderer from here on and destroys it; the window stays with the
      // caller, as the destructor leaves it alone.
      auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, window));
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      ENG_LOGI("SdlRenderer::createForWindow, using %s%s", info.name ? info.name : "?",
               (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");
      return made;
    }
  }
  ENG_LOGE("SdlRenderer::createForWindow, no %s renderer: %s", wantSoftware ? "software" : "accelerated",
           SDL_GetError());
  return nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    ENG_LOGE("SdlRenderer::createOffscreen, bad size %dx%d", pixelWidth, pixelHeight);
    return nullptr;
  }
  // The surface comes first because the software renderer draws into it. If the renderer then
  // fails, no object exists yet to own the surface, so it is freed here.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!r) {
    ENG_LOGE("SdlRenderer::createOffscreen, %dx%d: %s", pixelWidth, pixelHeight, SDL_GetError());
    if (target) SDL_FreeSurface(target);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, target, nullptr));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window)
    : m_renderer(renderer), m_target(target), m_window(window) {
  SDL_RendererInfo info{};
  // Read from the renderer SDL actually made, not from the kind asked for. The software drawing
  // paths, targetSurface and readPixels all depend on this flag, and m_stretched exists just when
  // it is set.
  m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (m_software) m_stretched = std::make_unique<StretchedCopies>(m_renderer);
}

// Textures go before the renderer that made them, and the target surface goes after the renderer
// that draws into it. Changing this order would leave one side using freed memory.
SdlRenderer::~SdlRenderer() {
  if (m_underlay) SDL_FreeSurface(m_underlay);
  m_stretched.reset();
  m_bleed.reset();  // its textures belong to the renderer
  for (auto& [uid, entry] : m_textures)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  SDL_DestroyRenderer(m_renderer);
  if (m_target) SDL_FreeSurface(m_target);
}

std::string SdlRenderer::name() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(m_renderer, &info) == 0 && info.name ? info.name : "";
}

size_t SdlRenderer::stretchedCopyCount() const { return m_stretched ? m_stretched->count() : 0; }

void SdlRenderer::outputSize(int& width, int& height) const {
  // Zeroed first, so a failed query reads as an empty output; grabTarget, for one, then gives up.
  width = height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

// Vertex and clip mapping take up the new viewport at the next startFrame, which captures it in
// m_frameViewport.
void SdlRenderer::setViewport(const Rect& pixels) {
  m_viewport = pixels;
  m_viewportSet = true;
}

void SdlRenderer::resetViewport() { m_viewportSet = false; }

// With no viewport set, the output size is asked for at each call, so a resized window is followed
// without further notice.
Rect SdlRenderer::viewport() const {
  if (m_viewportSet) return m_viewport;
  int w = 0, h = 0;
  outputSize(w, h);
  return Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
}

PixelBox SdlRenderer::viewportBox() const {
  const Rect vp = viewport();
  return {roundToInt(vp.minX()), roundToInt(vp.minY()), roundToInt(vp.size.width), roundToInt(vp.size.height)};
}

PixelBox SdlRenderer::pictureBox(Size) const {
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  return viewportBox().intersect({0, 0, outW, outH});
}

// Finds the target pixels a window-space rectangle may touch, turning y up into y down. With a
// 400x300 window shown in an 800x600 viewport at the origin, x 10 to 40 and y 20 to 60 become x 19
// to 81 and y 479 to 561. The result is cut to the visible picture, so it may be empty.
PixelBox SdlRenderer::pixelsCovering(Size windowSize, const Rect& r) const {
  const Rect vp = viewport();
  const float sx = windowSize.width > 0 ? vp.size.width / windowSize.width : 1;
  const float sy = windowSize.height > 0 ? vp.size.height / windowSize.height : 1;
  // A pixel more on each side: filtering and SDL's rounding of edges.
  const int left = static_cast<int>(std::floor(vp.minX() + r.minX() * sx)) - 1;
  const int right = static_cast<int>(std::ceil(vp.minX() + r.maxX() * sx)) + 1;
  const int top = static_cast<int>(std::floor(vp.minY() + (windowSize.height - r.maxY()) * sy)) - 1;
  const int bottom = static_cast<int>(std::ceil(vp.minY() + (windowSize.height - r.minY()) * sy)) + 1;
  return PixelBox{left, top, right - left, bottom - top}.intersect(pictureBox(windowSize));
}

// Common start of both kinds of frame. The count goes up before eviction, which measures the age
// of textures by it. Viewport and scales are captured once here, so all vertices and clips of the
// frame are mapped alike.
void SdlRenderer::startFrame(Size windowSize) {
  ++m_frames;
  evictDeadTextures();
  if (m_stretched) {
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    // Clamped before the cast, since a negative int would turn into a huge size_t.
    m_stretched->nextFrame(static_cast<size_t>(std::max(outW, 0)) * static_cast<size_t>(std::max(outH, 0)));
  }
  m_drawCalls = 0;
  m_windowSize = windowSize;
  m_frameViewport = viewport();
  m_scaleX = windowSize.width > 0 ? m_frameViewport.size.width / windowSize.width : 1;
  m_scaleY = windowSize.height > 0 ? m_frameViewport.size.height / windowSize.height : 1;
  // A clip left from the last frame would otherwise cut the viewport fill in beginFrame.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  // The clear colour must replace the old pixels, not be mixed with them.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  m_clips.clear();
}

void SdlRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  startFrame(windowSize);
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  const PixelBox vp = viewportBox();
  // With a 1920x1080 output and a 1440x1080 viewport at x 240 this is false: the whole target goes
  // black first, then the viewport alone is filled. A viewport that reaches all four edges needs a
  // single clear.
  bool coversTarget = vp.x <= 0 && vp.y <= 0 && vp.right() >= outW && vp.bottom() >= outH;
  if (!coversTarget) {
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);  // letterbox bars
    SDL_RenderClear(m_renderer);
  }
  SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  if (coversTarget) {
    SDL_RenderClear(m_renderer);
  } else {
    SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRect(m_renderer, &r);
  }
  // Nothing spills out of the viewport: it is the outermost clip.
  m_clips.push_back(vp);
  applyClip();
}

// Clears nothing, so the target keeps its earlier pixels until a region is repainted. The draw
// colour set here is the one repaintRegion fills with.
void SdlRenderer::beginKeptFrame(Size windowSize, Color4B clearColor) {
  startFrame(windowSize);
  SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  m_clips.push_back(viewportBox());
  applyClip();
}

// Makes the region the outermost clip and fills it with the clear colour, so that the draws that
// follow rebuild this part alone. It may be called again for the next region, once the clips
// pushed for the last one are popped.
void SdlRenderer::repaintRegion(const PixelBox& region) {
  ENG_ASSERT(m_clips.size() == 1, "repaintRegion inside a clip: pop every clip first");
  m_clips.resize(1);
  const PixelBox box = region.intersect(viewportBox());
  m_clips[0] = box;
  applyClip();
  // The empty clip stays in m_clips, so drawTriangles drops its draws until another region is set.
  if (box.empty()) return;
  // Untextured draws for an earlier region may have left a mixing blend mode behind.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_Rect r{box.x, box.y, box.w, box.h};
  SDL_RenderFillRect(m_renderer, &r);
}

// The pixels behind a software renderer, or null for an accelerated one. The window's surface is
// asked for each time rather than stored, because SDL replaces it when the window is resized.
SDL_Surface* SdlRenderer::targetSurface() const {
  if (!m_software) return nullptr;
  return m_target ? m_target : SDL_GetWindowSurface(m_window);
}

namespace {
// Copies `box` of one surface into the same place of another of the same size and format.
void copyBox(SDL_Surface* from, SDL_Surface* to, const PixelBox& box) {
  // Rows are copied one by one since the two surfaces may have different pitches. The box must lie
  // inside both surfaces; nothing is checked here.
  const int bytes = from->format->BytesPerPixel;
  for (int y = box.y; y < box.bottom(); ++y)
    std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch + box.x * bytes,
                static_cast<const uint8_t*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch + box.x * bytes,
                static_cast<size_t>(box.w * bytes));
}
}  // namespace

// Saves the target as it stands, for repaintRegionFromUnderlay to copy back later. False means
// nothing was saved: the renderer is accelerated, the surface needs locking before its pixels can
// be touched, or memory ran out.
bool SdlRenderer::keepUnderlay() {
  SDL_Surface* target = targetSurface();
  if (!target || SDL_MUSTLOCK(target)) return false;
  // SDL queues draws; without the flush, those still waiting would be missing from the copy.
  SDL_RenderFlush(m_renderer);
  // The surface is reused from one call to the next and made anew when the target's size or pixel
  // format has changed.
  if (!m_underlay || m_underlay->w != target->w || m_underlay->h != target->h ||
      m_underlay->format->format != target->format->format) {
    if (m_underlay) SDL_FreeSurface(m_underlay);
    m_underlay =
        SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, target->format->BitsPerPixel, target->format->format);
    if (!m_underlay) return false;
  }
  copyBox(target, m_underlay, {0, 0, target->w, target->h});
  return true;
}

void SdlRenderer::repaintRegionFromUnderlay(const PixelBox& region) {
  SDL_Surface* target = targetSurface();
  // Without an underlay of the target's size the region starts from the clear colour instead, so
  // the caller has to draw everything in it, including what the underlay would have supplied.
  if (!target || !m_underlay || m_underlay->w != target->w || m_underlay->h != target->h) {
    repaintRegion(region);
    return;
  }
  m_clips.resize(1);
  // The cut to the target's bounds matters here, as copyBox writes straight into memory.
  const PixelBox box = region.intersect(viewportBox()).intersect({0, 0, target->w, target->h});
  m_clips[0] = box;
  applyClip();
  if (box.empty()) return;
  // Draws queued for an earlier region must land before the copy; flushed later, they would paint
  // over the restored pixels.
  SDL_RenderFlush(m_renderer);
  copyBox(m_underlay, target, box);
}

void SdlRenderer::endKeptFrame(const std::vector<PixelBox>& regions) {
  ENG_ASSERT(m_clips.size() == 1, "a pushClip has no popClip in this frame: pop every clip before endKeptFrame()");
  m_clips.resize(std::min<size_t>(m_clips.size(), 1));
  // The bars follow the picture's edge only when a repainted region reaches it.
  const PixelBox vp = viewportBox();
  // A region touching a viewport edge counts. For a viewport from x 240 to 1680, a region starting
  // at x 240 does, while one lying wholly between the four edges does not.
  bool edgeRepainted = false;
  for (const PixelBox& b : regions)
    edgeRepainted |= !b.empty() && (b.x <= vp.x || b.y <= vp.y || b.right() >= vp.right() || b.bottom() >= vp.bottom());
  const bool bars = m_letterbox == Letterbox::PictureEdge && edgeRepainted;
  if (bars) fillBars();
  // The flush follows the bars, so that they too are in the surface before it is shown.
  SDL_RenderFlush(m_renderer);
  // An offscreen target has no window to update; its pixels are complete after the flush.
  if (!m_window || regions.empty()) return;
  // Only what was repainted goes to the screen.
  std::vector<SDL_Rect> rects;
  rects.reserve(regions.size() + 4);
  for (const PixelBox& b : regions)
    if (!b.empty()) rects.push_back({b.x, b.y, b.w, b.h});
  if (bars) {
    int outW = 0, outH = 0;
    outputSize(outW, outH);
    // Left and right bars take the full height, top and bottom bars the full width. With a
    // 1920x1080 output and a viewport from x 240 to 1680, two bars 240 wide remain, and the other
    // two have no height and are skipped.
    for (const SDL_Rect& bar : {SDL_Rect{0, 0, vp.x, outH}, SDL_Rect{vp.right(), 0, outW - vp.right(), outH},
                                SDL_Rect{0, 0, outW, vp.y}, SDL_Rect{0, vp.bottom(), outW, outH - vp.bottom()}})
      if (bar.w > 0 && bar.h > 0) rects.push_back(bar);
  }
  if (!rects.empty() && SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size())) != 0)
    ENG_LOGW("SdlRenderer::endKeptFrame, %s", SDL_GetError());
}

void SdlRenderer::endFrame() {
  ENG_ASSERT(m_clips.size() == 1, "a pushClip has no popClip in this frame: pop every clip before endFrame()");
  // Drops clips left over where the assertion does not stop the program. The outermost one stays,
  // and an empty list stays empty.
  m_clips.resize(std::min<size_t>(m_clips.size(), 1));
  if (m_letterbox == Letterbox::PictureEdge) fillBars();
  // Offscreen there is nothing to present, but queued draws must reach the surface.
  if (m_target) {
    SDL_RenderFlush(m_renderer);
    return;
  }
  // Taken before presenting, because the back buffer's content is undefined afterwards. On failure
  // the old capture is dropped, so readPixels reports false instead of returning an earlier frame.
  // Software renderers are skipped, as readPixels reads their target directly.
  if (m_capture && !m_software && !grabTarget(m_captured, m_capturedW, m_capturedH)) {
    m_captured.clear();
    m_capturedW = m_capturedH = 0;
  }
  SDL_RenderPresent(m_renderer);
}

void SdlRenderer::fillBars() {
  if (!m_bleed) m_bleed = std::make_unique<LetterboxBleed>();
  int outW = 0, outH = 0;
  outputSize(outW, outH);
  const PixelBox vp = viewportBox();
  m_bleed->fill(m_renderer, vp.x, vp.y, vp.w, vp.h, outW, outH);
  // Puts back the clip on top of m_clips, whatever the fill has left set.
  applyClip();
}

PixelBox SdlRenderer::toPixels(const Rect& r) const {
  return detail::windowRectToPixels(m_frameViewport, m_windowSize, r);
}

// A nested clip can shrink the visible part but not widen it: inside a clip from x 0 to 100,
// pushing 50 to 150 leaves 50 to 100.
void SdlRenderer::pushClip(const Rect& windowRect) {
  PixelBox want = toPixels(windowRect);
  m_clips.push_back(m_clips.empty() ? want : m_clips.back().intersect(want));
  applyClip();
}

void SdlRenderer::popClip() {
  ENG_ASSERT(m_clips.size() > 1, "popClip without a pushClip: pop only the clips you pushed");
  // The first entry is the frame's own clip and is not popped, so drawing stays inside the
  // viewport or the repainted region.
  if (m_clips.size() > 1) m_clips.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const PixelBox& c = m_clips.back();
  if (c.empty()) return;  // drawTriangles skips draws under an empty clip
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(m_renderer, &r);
}

// Checks the call, maps window space (y up) to target pixels (y down) in m_vertices, then picks a
// route: single triangles for additive colour in software, drawSoftware for indexed textured
// triangles in software, and one submit for the rest.
void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
  int triangles = triangleCount(vertexCount, indices, indexCount);
  if (triangles <= 0 || !vertices) return;
  // Counts valid calls, whether or not the clip hides them and however many SDL calls they turn
  // into.
  ++m_drawCalls;
  if (!m_clips.empty() && m_clips.back().empty()) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = backendTexture(texture);
    if (!tex) return;  // no pixels: the texture has said why
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  } else {
    SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(blend));
  }
  m_vertices.resize(static_cast<size_t>(vertexCount));
  // In a window 300 high, at scale 2 and with the viewport at the top, y 20 lands on pixel row
  // (300 - 20) * 2 = 560.
  const float vpX = m_frameViewport.minX(), vpY = m_frameViewport.minY(), h = m_windowSize.height;
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex& out = m_vertices[static_cast<size_t>(i)];
    out.position.x = vpX + v.pos.x * m_scaleX;
    out.position.y = vpY + (h - v.pos.y) * m_scaleY;
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord.x = v.u;
    out.tex_coord.y = v.v;
  }
  if (!texture && blend == BlendMode::Additive && m_software) {
    // SDL's software backend fills an upright one-colour quad as a rectangle
    // and loses additive blending there; a lone triangle is never taken for
    // one, and triangles are rasterised one by one anyway.
    for (int t = 0; t < triangles; ++t) {
      SDL_Vertex tri[3];
      for (int k = 0; k < 3; ++k) tri[k] = m_vertices[static_cast<size_t>(indices ? indices[t * 3 + k] : t * 3 + k)];
      submit(nullptr, tri, 3, nullptr, 0);
    }
    return;
  }
  if (texture && m_software && indices) {
    drawSoftware(texture, tex, vertexCount, indices, indexCount, blend);
    return;
  }
  submit(tex, m_vertices.data(), vertexCount, indices, indices ? indexCount : 0);
}

// Walks the indices six at a time, looking for quads that can be skipped, copied as rectangles or
// drawn directly. What fits none of these gathers in a run for SDL. Before a quad takes another
// route the run ahead of it is handed over, which keeps the draw order and so the overlaps.
void SdlRenderer::drawSoftware(Texture* texture, SDL_Texture* tex, int vertexCount, const int* indices, int indexCount,
                               BlendMode blend) {
  int run = 0;  // first index not yet handed to SDL
  detail::UprightQuad quad;
  detail::UprightRects rects;
  const PixelBox clip = m_clips.empty() ? viewportBox() : m_clips.back();
  SDL_Surface* target = m_directTriangles ? targetSurface() : nullptr;
  // SDL with no clip draws over the whole target, bars included.
  const PixelBox drawable = m_clips.empty() && target ? PixelBox{0, 0, target->w, target->h} : clip;
  detail::DirectTriangles direct(m_renderer, target, tex, drawable, blend);
  // Submits the indices from run up to upTo; the caller then moves run on. With four quads of
  // which the third is upright, indices 0 to 11 go first, the copy takes 12 to 17, and the last
  // call submits 18 to 23.
  auto handOver = [&](int upTo) {
    if (upTo <= run) return;
    direct.yield();
    submit(tex, m_vertices.data(), vertexCount, indices + run, upTo - run);
  };
  // Fewer than six indices left over, such as a lone triangle, are not examined and go out with
  // the final handOver.
  for (int i = 0; i + 6 <= indexCount; i += 6) {
    // A quad wholly outside the clip would add no pixel: SDL is not asked
    // to rasterise it (sparks of a firework beside a repainted region).
    if (quadOutside(m_vertices.data(), indices + i, clip) || quadClear(m_vertices.data(), indices + i)) {
      handOver(i);
      run = i + 6;
    } else if (detail::findUprightQuad(m_vertices.data(), indices + i, quad) &&
               detail::copiedAsRectangle(
                   quad, rects = detail::uprightRects(quad, texture->pixelWidth(), texture->pixelHeight()))) {
      handOver(i);
      direct.yield();
      copyUpright(texture, tex, quad, rects, blend);
      run = i + 6;
    } else if (direct.accepts(m_vertices.data(), indices + i)) {
      handOver(i);
      run = i;
      // If the direct draw declines, run still points at this quad, so it joins the next run and
      // SDL draws it.
      if (direct.draw(m_vertices.data(), indices + i)) run = i + 6;
    }
  }
  handOver(indexCount);
}

// Both blend modes leave the target as it is where the source alpha is 0.
bool SdlRenderer::quadClear(const SDL_Vertex* v, const int* six) {
  for (int k = 0; k < 6; ++k)
    if (v[six[k]].color.a != 0) return false;
  return true;
}

// With a pixel to spare on each side for SDL's rounding of edges.
bool SdlRenderer::quadOutside(const SDL_Vertex* v, const int* six, const PixelBox& clip) {
  // Tests the bounding box, so a turned quad whose box alone touches the clip is still drawn. That
  // costs time but changes no pixel.
  float x0 = v[six[0]].position.x, x1 = x0, y0 = v[six[0]].position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    const SDL_FPoint& p = v[six[k]].position;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return x1 < static_cast<float>(clip.x - 1) || x0 > static_cast<float>(clip.right() + 1) ||
         y1 < static_cast<float>(clip.y - 1) || y0 > static_cast<float>(clip.bottom() + 1);
}

// The part of the picture stretched or turned to fit, when it must be.
void SdlRenderer::copyUpright(Texture* texture, SDL_Texture* tex, const detail::UprightQuad& q,
                              const detail::UprightRects& rects, BlendMode blend) {
  const auto& [to, from] = rects;
  if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0) return;
  SDL_Texture* source = tex;
  const SDL_Rect* part = &from;
  SDL_Rect dest = to;
  bool kept = true;
  if (q.turn != 0 || from.w != to.w || from.h != to.h) {
    if (m_stretched->keeps(to.w, to.h)) {
      source = m_stretched->get(texture, tex, from, q.turn, to.w, to.h, kept);
    } else {
      // Too large to keep (a banner zooming in): only what the clip shows is stretched.
      int outW = 0, outH = 0;
      outputSize(outW, outH);
      const PixelBox clip = (m_clips.empty() ? viewportBox() : m_clips.back()).intersect({0, 0, outW, outH});
      const PixelBox shown = PixelBox{to.x, to.y, to.w, to.h}.intersect(clip);
      if (shown.empty()) return;
      // The window is given relative to the stretched picture. For a picture at x -500, 2000 wide,
      // under a clip from 0 to 800, it starts at 500 and is 800 wide.
      source = m_stretched->window(texture, tex, from, q.turn, to.w, to.h,
                                   {shown.x - to.x, shown.y - to.y, shown.w, shown.h});
      dest = {shown.x, shown.y, shown.w, shown.h};
      kept = false;
    }
    if (!source) return;
    // The fitted copy already holds just the wanted part, so all of it is drawn. Its blend mode is
    // set here because drawTriangles set that of tex, a different texture.
    part = nullptr;
    SDL_SetTextureBlendMode(source, sdlBlend(blend));
  }
  SDL_SetTextureColorMod(source, q.color.r, q.color.g, q.color.b);
  SDL_SetTextureAlphaMod(source, q.color.a);
  const SDL_Color tint{q.color.r, q.color.g, q.color.b, q.color.a};
  SDL_Surface* target = m_directTriangles ? targetSurface() : nullptr;
  // copyDirect gets the first try; when it returns false, SDL makes the copy.
  if (!detail::copyDirect(m_renderer, target, source, part, dest, tint) &&
      SDL_RenderCopy(m_renderer, source, part, &dest) != 0)
    ENG_LOGW("SdlRenderer::drawTriangles, SDL refused a copy: %s", SDL_GetError());
  // The texture may be used again by later draws, which must not inherit this quad's tint.
  SDL_SetTextureColorMod(source, 255, 255, 255);
  SDL_SetTextureAlphaMod(source, 255);
  if (!kept) SDL_DestroyTexture(source);  // SDL draws what it queued with it first
}

void SdlRenderer::submit(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* indices, int indexCount) {
  if (SDL_RenderGeometry(m_renderer, tex, v, n, indices, indexCount) != 0)
    ENG_LOGW("SdlRenderer::drawTriangles, SDL refused: %s", SDL_GetError());
}

// In software the backend's copy is a streaming texture in the target's own
// pixel order: the fastest to blit from, and readable for stretching.
SDL_Texture* SdlRenderer::upload(SDL_Surface* s) {
  if (!m_software) return SDL_CreateTextureFromSurface(m_renderer, s);
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  void* pixels = nullptr;
  int pitch = 0;
  // SDL chooses the pitch of the locked memory, so the conversion takes it from the lock instead
  // of assuming width times 4. If locking or conversion fails, the half-made texture is destroyed
  // and null returned.
  if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
    const int rc =
        SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
    SDL_UnlockTexture(t);
    if (rc == 0) return t;
  }
  if (t) SDL_DestroyTexture(t);
  return nullptr;
}

// Uploads a texture ahead of its first draw. True means an upload was tried in this call, even if
// it failed; false means there was no texture or an entry already existed.
bool SdlRenderer::prepare(Texture* texture) {
  if (!texture) return false;
  if (auto it = m_textures.find(texture->uid()); it != m_textures.end()) {
    it->second.lastUsed = m_frames;  // hidden but wanted: kept
    return false;
  }
  backendTexture(texture);
  return true;
}

// Returns the backend's copy, made on first use and found by uid afterwards. Each request renews
// lastUsed, which holds off eviction. The result is null when the texture had no surface or the
// upload failed.
SDL_Texture* SdlRenderer::backendTexture(Texture* texture) {
  auto it = m_textures.find(texture->uid());
  if (it != m_textures.end()) {
    it->second.lastUsed = m_frames;
    return it->second.texture;
  }
  CachedTexture entry;
  entry.owner.reset(texture);
  entry.lastUsed = m_frames;
  if (SDL_Surface* s = texture->surface()) {
    entry.texture = upload(s);
    if (entry.texture) {
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
      texture->releaseSurface();  // the backend's copy is the one kept
    } else {
      ENG_LOGW("SdlRenderer::backendTexture, %s: %s", texture->key().c_str(), SDL_GetError());
    }
  }
  // A failed entry is kept too, so a broken picture is not retried every frame.
  return m_textures.emplace(texture->uid(), std::move(entry)).first->second.texture;
}

void SdlRenderer::evictDeadTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    // The subtraction cannot wrap, since lastUsed is copied from m_frames, which only grows. A
    // texture last used in frame 100 is kept through frame 700 and dropped in frame 701.
    if (it->second.owner.expired() || m_frames - it->second.lastUsed > kUnusedTextureFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

// Reads the target as RGBA, four bytes a pixel with rows from the top. Width and height are
// written on success alone, whereas the buffer may be resized even when the read fails.
bool SdlRenderer::grabTarget(std::vector<uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0;
  outputSize(w, h);
  if (w <= 0 || h <= 0) return false;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Reading covers the whole target, never just the current clip.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
  // Restores the frame's clip before the result is checked, so a failed read does not leave
  // drawing unclipped.
  applyClip();
  if (rc != 0) {
    ENG_LOGW("SdlRenderer::readPixels, %s", SDL_GetError());
    return false;
  }
  width = w;
  height = h;
  return true;
}

// A software target can be read at any time. An accelerated renderer returns the frame endFrame
// captured before presenting, and false if there is none, as when m_capture was off.
bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (m_software) return grabTarget(rgba, width, height);
  if (m_captured.empty()) return false;
  rgba = m_captured;
  width = m_capturedW;
  height = m_capturedH;
  return true;
}

}  // namespace eng
