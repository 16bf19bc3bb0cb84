#include "eng/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

namespace eng {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
  return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

int roundToInt(float v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
  if (!window) {
    ENG_LOGE("SdlRenderer::createForWindow, no window");
    return nullptr;
  }
  const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                             SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
  for (Uint32 flags : attempts) {
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(r, &info);
      ENG_LOGI("SdlRenderer::createForWindow, using %s%s", info.name ? info.name : "?",
               (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "");
      return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
    }
  }
  ENG_LOGE("SdlRenderer::createForWindow, no renderer: %s", SDL_GetError());
  return nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    ENG_LOGE("SdlRenderer::createOffscreen, bad size %dx%d", pixelWidth, pixelHeight);
    return nullptr;
  }
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!r) {
    ENG_LOGE("SdlRenderer::createOffscreen, %dx%d: %s", pixelWidth, pixelHeight, SDL_GetError());
    if (target) SDL_FreeSurface(target);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, target));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : m_renderer(renderer), m_target(target) {
  SDL_RendererInfo info{};
  m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [uid, entry] : m_textures)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  SDL_DestroyRenderer(m_renderer);
  if (m_target) SDL_FreeSurface(m_target);
}

void SdlRenderer::outputSize(int& width, int& height) const {
  width = height = 0;
  SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

void SdlRenderer::setViewport(const Rect& pixels) {
  m_viewport = pixels;
  m_viewportSet = true;
}

void SdlRenderer::resetViewport() { m_viewportSet = false; }

Rect SdlRenderer::viewport() const {
  if (m_viewportSet) return m_viewport;
  int w = 0, h = 0;
  outputSize(w, h);
  return Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  evictDeadTextures();
  m_drawCalls = 0;
  m_windowSize = windowSize;
  m_frameViewport = viewport();
  m_scaleX = windowSize.width > 0 ? m_frameViewport.size.width / windowSize.width : 1;
  m_scaleY = windowSize.height > 0 ? m_frameViewport.size.height / windowSize.height : 1;

  int outW = 0, outH = 0;
  outputSize(outW, outH);
  PixelRect vp{roundToInt(m_frameViewport.minX()), roundToInt(m_frameViewport.minY()),
               roundToInt(m_frameViewport.size.width), roundToInt(m_frameViewport.size.height)};
  SDL_RenderSetClipRect(m_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  bool coversTarget = vp.x <= 0 && vp.y <= 0 && vp.x + vp.w >= outW && vp.y + vp.h >= outH;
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
  m_clips.clear();
  m_clips.push_back(vp);
  applyClip();
}

void SdlRenderer::endFrame() {
  ENG_ASSERT(m_clips.size() == 1,
             "a pushClip has no popClip in this frame: pop every clip before endFrame()");
  m_clips.resize(std::min<size_t>(m_clips.size(), 1));
  if (m_target) {
    SDL_RenderFlush(m_renderer);
    return;
  }
  if (m_capture && !grabTarget(m_captured, m_capturedW, m_capturedH)) {
    m_captured.clear();
    m_capturedW = m_capturedH = 0;
  }
  SDL_RenderPresent(m_renderer);
}

SdlRenderer::PixelRect SdlRenderer::toPixels(const Rect& r) const {
  // Window points are y-up; target pixels count rows down from the top.
  const Rect& vp = m_frameViewport;
  int left = roundToInt(vp.minX() + r.minX() * m_scaleX);
  int right = roundToInt(vp.minX() + r.maxX() * m_scaleX);
  int top = roundToInt(vp.minY() + (m_windowSize.height - r.maxY()) * m_scaleY);
  int bottom = roundToInt(vp.minY() + (m_windowSize.height - r.minY()) * m_scaleY);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

void SdlRenderer::pushClip(const Rect& windowRect) {
  PixelRect want = toPixels(windowRect);
  PixelRect out;
  if (!m_clips.empty()) {
    const PixelRect& cur = m_clips.back();
    int x0 = std::max(cur.x, want.x), y0 = std::max(cur.y, want.y);
    int x1 = std::min(cur.x + cur.w, want.x + want.w), y1 = std::min(cur.y + cur.h, want.y + want.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  } else {
    out = want;
  }
  m_clips.push_back(out);
  applyClip();
}

void SdlRenderer::popClip() {
  ENG_ASSERT(m_clips.size() > 1, "popClip without a pushClip: pop only the clips you pushed");
  if (m_clips.size() > 1) m_clips.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  if (m_clips.empty()) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  const PixelRect& c = m_clips.back();
  if (c.w <= 0 || c.h <= 0) return;  // drawTriangles skips draws under an empty clip
  SDL_Rect r{c.x, c.y, c.w, c.h};
  SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
  int triangles = triangleCount(vertexCount, indices, indexCount);
  if (triangles <= 0 || !vertices) return;
  ++m_drawCalls;
  if (!m_clips.empty() && (m_clips.back().w <= 0 || m_clips.back().h <= 0)) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    tex = backendTexture(texture);
    if (!tex) return;  // no pixels: the texture has said why
    SDL_SetTextureBlendMode(tex, sdlBlend(blend));
  } else {
    SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(blend));
  }
  m_vertices.resize(static_cast<size_t>(vertexCount));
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
      for (int k = 0; k < 3; ++k)
        tri[k] = m_vertices[static_cast<size_t>(indices ? indices[t * 3 + k] : t * 3 + k)];
      submit(nullptr, tri, 3, nullptr, 0);
    }
    return;
  }
  submit(tex, m_vertices.data(), vertexCount, indices, indices ? indexCount : 0);
}

void SdlRenderer::submit(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* indices, int indexCount) {
  if (SDL_RenderGeometry(m_renderer, tex, v, n, indices, indexCount) != 0)
    ENG_LOGW("SdlRenderer::drawTriangles, SDL refused: %s", SDL_GetError());
}

SDL_Texture* SdlRenderer::backendTexture(Texture* texture) {
  auto it = m_textures.find(texture->uid());
  if (it != m_textures.end()) return it->second.texture;
  CachedTexture entry;
  entry.owner.reset(texture);
  if (SDL_Surface* s = texture->surface()) {
    // The software blitters are fastest from the target's own pixel order.
    SDL_Surface* native = m_software ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    entry.texture = SDL_CreateTextureFromSurface(m_renderer, native ? native : s);
    if (native) SDL_FreeSurface(native);
    if (entry.texture) {
      SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    } else {
      ENG_LOGW("SdlRenderer::backendTexture, %s: %s", texture->key().c_str(), SDL_GetError());
    }
  }
  // A failed entry is kept too, so a broken picture is not retried every frame.
  return m_textures.emplace(texture->uid(), std::move(entry)).first->second.texture;
}

void SdlRenderer::evictDeadTextures() {
  for (auto it = m_textures.begin(); it != m_textures.end();) {
    if (it->second.owner.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = m_textures.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlRenderer::grabTarget(std::vector<uint8_t>& rgba, int& width, int& height) {
  int w = 0, h = 0;
  outputSize(w, h);
  if (w <= 0 || h <= 0) return false;
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // Reading covers the whole target, never just the current clip.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
  applyClip();
  if (rc != 0) {
    ENG_LOGW("SdlRenderer::readPixels, %s", SDL_GetError());
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (m_target) return grabTarget(rgba, width, height);
  if (m_captured.empty()) return false;
  rgba = m_captured;
  width = m_capturedW;
  height = m_capturedH;
  return true;
}

}  // namespace eng
