/*
 * Draws engine frames through OpenGL ES 2. beginFrame fixes the viewport and scale, clears the
 * target and opens the clip stack; drawTriangles turns window coordinates (y up) into target
 * pixels (y down), fetches the texture's GL copy and hands pairs of triangles to the batch;
 * endFrame flushes the batch, fills the letterbox bars if asked and presents. The GL objects sit
 * in GlesState and belong to one context: once that is lost, adoptCurrentContext has to rebuild
 * them before the next frame.
 */
#include "eng/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"
#include "render/UprightQuad.h"
#include "render/WindowPixels.h"
#include "render/gles/GlesBatch.h"
#include "render/gles/GlesEdgeBleed.h"
#include "render/gles/GlesTextures.h"

namespace eng {
namespace gles {

// Everything the renderer keeps in a GL context.
class GlesState {
 public:
  GlesBatch batch;
  GlesTextures textures;
  GlesEdgeBleed bleed;
  std::vector<SDL_Vertex> pixels;  // a draw's vertices in target pixels
  // Grows and never shrinks: entry i is i, so its front part serves a smaller draw as it stands.
  std::vector<int> order;          // 0, 1, 2, ...: the indices of a draw given without
  unsigned long long frames = 0;   // frames begun

  void destroy() {
    textures.destroyAll();
    bleed.destroy();
    batch.destroy();
  }
  void forget() {
    textures.forgetAll();
    bleed.forget();
    batch.forget();
  }
};

}  // namespace gles

namespace {
int roundToInt(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

GlesRenderer::GlesRenderer() : m_gl(std::make_unique<gles::GlesState>()) {}

std::unique_ptr<GlesRenderer> GlesRenderer::create() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    ENG_LOGE("GlesRenderer::create, no OpenGL ES context is current on this thread");
    return nullptr;
  }
  std::unique_ptr<GlesRenderer> r(new GlesRenderer());
  if (!r->m_gl->batch.make()) {
    // The destructor destroys only when the batch owns the current context, so whatever a failed
    // make() left is deleted here.
    r->m_gl->destroy();
    return nullptr;
  }
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);  // the drawable's size when the context was first made current
  r->setTargetSize(viewport[2], viewport[3]);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ENG_LOGI("GlesRenderer, %s on %s", version, renderer ? renderer : "?");
  return r;
}

// GL names are plain numbers within a context: deleting them in another one could hit that
// context's own objects, so there they are only forgotten.
GlesRenderer::~GlesRenderer() {
  if (ownsCurrentContext()) m_gl->destroy();
  else m_gl->forget();
}

bool GlesRenderer::ownsCurrentContext() const { return m_gl->batch.owned(); }

// True when the objects can be used in the current context. In a new context the old names are
// dropped and the batch is made at once, while the textures come back one by one as they are
// drawn.
bool GlesRenderer::adoptCurrentContext() {
  if (ownsCurrentContext()) return true;
  m_gl->forget();
  if (m_gl->batch.make()) return true;
  m_gl->destroy();
  return false;
}

size_t GlesRenderer::cachedTextureCount() const { return m_gl->textures.count(); }
size_t GlesRenderer::textureBytes() const { return m_gl->textures.bytes(); }

void GlesRenderer::setTargetSize(int width, int height) {
  m_width = std::max(width, 0);
  m_height = std::max(height, 0);
}

void GlesRenderer::targetSize(int& width, int& height) const {
  width = m_width;
  height = m_height;
}

void GlesRenderer::setViewport(const Rect& pixels) {
  m_viewport = pixels;
  m_viewportSet = true;
}

void GlesRenderer::resetViewport() { m_viewportSet = false; }

Rect GlesRenderer::viewport() const {
  if (m_viewportSet) return m_viewport;
  return Rect(0, 0, static_cast<float>(m_width), static_cast<float>(m_height));
}

// Position and size are rounded separately, then cut to the target: x 10.4 and width 100.4 give 10
// and 100.
PixelBox GlesRenderer::viewportBox() const {
  const Rect vp = viewport();
  return PixelBox{roundToInt(vp.minX()), roundToInt(vp.minY()), roundToInt(vp.size.width), roundToInt(vp.size.height)}
      .intersect({0, 0, m_width, m_height});
}

PixelBox GlesRenderer::toPixels(const Rect& r) const {
  return detail::windowRectToPixels(m_frameViewport, m_windowSize, r);
}

void GlesRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  ++m_gl->frames;
  m_gl->textures.evict(m_gl->frames);
  m_drawCalls = 0;
  m_windowSize = windowSize;
  // Held for the whole frame, so a setViewport during it does not shift the vertices and clips
  // still to be mapped.
  m_frameViewport = viewport();
  // Target pixels per window unit: a viewport 1080 wide over a window 720 wide gives 1.5. An empty
  // window gets 1 instead of a division by zero.
  m_scaleX = windowSize.width > 0 ? m_frameViewport.size.width / windowSize.width : 1;
  m_scaleY = windowSize.height > 0 ? m_frameViewport.size.height / windowSize.height : 1;
  m_gl->batch.begin(m_width, m_height);
  const PixelBox vp = viewportBox();
  // glClear obeys the scissor, so it is off while the bars are cleared, then limited to the
  // viewport for the scene's colour.
  glDisable(GL_SCISSOR_TEST);
  if (vp.x > 0 || vp.y > 0 || vp.right() < m_width || vp.bottom() < m_height) {
    glClearColor(0, 0, 0, 1);  // letterbox bars
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom: in a target 1920 high, a box from row 100 to 1800 starts at
    // 1920 - 1800 = 120.
    glScissor(vp.x, m_height - vp.bottom(), vp.w, vp.h);
  }
  glClearColor(clearColor.r / 255.0f, clearColor.g / 255.0f, clearColor.b / 255.0f, clearColor.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Nothing spills out of the viewport: it is the outermost clip.
  m_clips.assign(1, vp);
}

void GlesRenderer::endFrame() {
  ENG_ASSERT(m_clips.size() == 1, "a pushClip has no popClip in this frame: pop every clip before endFrame()");
  m_clips.resize(std::min<size_t>(m_clips.size(), 1));
  m_gl->batch.flush();
  if (m_letterbox == Letterbox::PictureEdge) fillBars();
  if (m_present) m_present();
}

void GlesRenderer::fillBars() {
  gles::GlesEdgeBleed::Bar bars[2];
  const int n = m_gl->bleed.prepare(viewportBox(), m_width, m_height, bars);
  if (n == 0) return;
  gles::GlesBatch& batch = m_gl->batch;
  batch.restore();
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  for (int i = 0; i < n; ++i) {
    const auto& bar = bars[i];
    batch.use({bar.texture, bar.texelsWide, bar.texelsHigh}, BlendMode::Alpha, {0, 0, m_width, m_height});
    glDisable(GL_BLEND);  // the bar replaces what was there
    // Along the edge a texel a pixel; across, the line's one texel throughout.
    batch.addRectangle({bar.box.x, bar.box.y, bar.box.w, bar.box.h}, {0, 0, bar.texelsWide, bar.texelsHigh},
                       bar.upsideDown ? detail::QuadTurn::kMirrorV : uint8_t{0}, true);
    // Flushed bar by bar, while blending is off and this bar's texture is in use, before the next
    // use() changes them.
    batch.flush();
  }
}

void GlesRenderer::pushClip(const Rect& windowRect) {
  const PixelBox want = toPixels(windowRect);
  // Nested clips can only shrink: 50 to 200 pushed inside 0 to 100 leaves 50 to 100.
  m_clips.push_back(m_clips.empty() ? want : m_clips.back().intersect(want));
}

void GlesRenderer::popClip() {
  ENG_ASSERT(m_clips.size() > 1, "popClip without a pushClip: pop only the clips you pushed");
  if (m_clips.size() > 1) m_clips.pop_back();
}

bool GlesRenderer::prepare(Texture* texture) { return texture && m_gl->textures.prepare(texture, m_gl->frames); }

void GlesRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendMode blend) {
  const int triangles = triangleCount(vertexCount, indices, indexCount);
  if (triangles <= 0 || !vertices) return;
  // Counted before the clip test, so a draw that is clipped away entirely still counts.
  ++m_drawCalls;
  const PixelBox clip = m_clips.empty() ? viewportBox() : m_clips.back();
  if (clip.empty()) return;
  // Fetched before batch.use(), because an upload binds its new texture to GL_TEXTURE_2D.
  const gles::GlesTextures::Copy copy = texture ? m_gl->textures.get(texture, m_gl->frames) : m_gl->textures.white();
  if (!copy.name) return;  // no pixels: the texture has said why
  auto& pixels = m_gl->pixels;
  pixels.resize(static_cast<size_t>(vertexCount));
  const float vpX = m_frameViewport.minX(), vpY = m_frameViewport.minY(), h = m_windowSize.height;
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex& out = pixels[static_cast<size_t>(i)];
    out.position.x = vpX + v.pos.x * m_scaleX;
    // With a window 1280 high, a scale of 1.5 and vpY 0, y 1280 lands on row 0 and y 0 on 1920.
    out.position.y = vpY + (h - v.pos.y) * m_scaleY;
    out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
    // A fill samples the middle of the one white texel, whatever u and v its vertices carry.
    out.tex_coord.x = texture ? v.u : 0.5f;
    out.tex_coord.y = texture ? v.v : 0.5f;
  }
  if (!indices) {
    auto& order = m_gl->order;
    for (int i = static_cast<int>(order.size()); i < vertexCount; ++i) order.push_back(i);
    indices = order.data();
    indexCount = vertexCount;
  }
  gles::GlesBatch& batch = m_gl->batch;
  batch.use(copy, blend, clip);
  const gles::QuadRule rule = texture                     ? gles::QuadRule::Picture
                              : blend == BlendMode::Alpha ? gles::QuadRule::Fill
                                                          : gles::QuadRule::Triangles;
  // Pairs where the draw is made of quads, as every quad batch is; a
  // triangle left over goes alone.
  int i = 0;
  // 9 indices make one pair from index 0 and one single triangle from index 6.
  for (; i + 6 <= indexCount; i += 6) batch.add(pixels.data(), indices + i, 6, rule);
  if (i < indexCount) batch.add(pixels.data(), indices + i, 3, rule);
}

bool GlesRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (m_width <= 0 || m_height <= 0) return false;
  m_gl->batch.flush();
  gles::clearErrors();
  const size_t row = static_cast<size_t>(m_width) * 4;
  // A failed read leaves rgba resized, but width and height untouched.
  rgba.resize(row * static_cast<size_t>(m_height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) {
    ENG_LOGW("GlesRenderer::readPixels, the frame cannot be read");
    return false;
  }
  // GL's first row is the bottom one.
  std::vector<uint8_t> swap(row);
  // With 5 rows, 0 swaps with 4 and 1 with 3; the middle row stays.
  for (int y = 0; y < m_height / 2; ++y) {
    uint8_t* top = rgba.data() + row * static_cast<size_t>(y);
    uint8_t* bottom = rgba.data() + row * static_cast<size_t>(m_height - 1 - y);
    std::copy(top, top + row, swap.data());
    std::copy(bottom, bottom + row, top);
    std::copy(swap.data(), swap.data() + row, bottom);
  }
  width = m_width;
  height = m_height;
  return true;
}

}  // namespace eng
