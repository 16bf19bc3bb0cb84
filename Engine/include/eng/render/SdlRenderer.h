#pragma once
// The SDL2 backend. Supports: textured or solid triangles with per-vertex
// colour (SDL_RenderGeometry, so any affine placement baked into the vertices
// is drawn exactly), alpha and additive blending, nested axis-aligned clips,
// a viewport that maps the frame's window points onto a pixel rectangle of
// the target (letterboxing, high-DPI), and reading the finished frame back.
// Does not support: render targets, shaders, premultiplied-alpha pictures.
//
// Targets: an SDL window drawn by SDL's software renderer (which keeps the
// frame's pixels, so parts of a frame can be repainted and shown alone), an
// SDL window drawn by an accelerated renderer (vsync when the driver offers
// it; each frame is drawn and shown whole), or an offscreen RGBA surface
// drawn in software, which needs no display at all (screenshots, the sim).
//
// In software, upright pictures (a rectangle on the target showing an
// upright part of a picture, mirrored or turned by quarters or not) at their
// own size are copied, each texel of an n-texel span on one of n pixels, as
// Tiled and a GPU's nearest sampling show them; SDL's triangles would show
// the span as if it were n - 1 wide. Their edges are cut to whole pixels as
// the triangles' corners are, so pictures that meet leave no seam. A draw
// clipped to a region gives the same pixels inside it as the draw
// unclipped: upright pictures drawn at another size than their own are
// stretched (linearly) once into a copy of that size, mirrored or turned
// ones turned once into a copy (each kept while it is used), and copied
// pixel for pixel, the way SDL draws them when nothing is clipped; only
// those SDL would copy itself are stretched, the others stay triangles.
//
// Backend copies of textures are made on first use from Texture::surface(),
// which is released then (the backend's copy is the only one kept), and
// kept by Texture::uid(); copies of textures that died, or that no frame
// drew or prepared for a while (a loading screen long gone), are destroyed
// at the start of a frame. A picture shown again is decoded again.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class LetterboxBleed;
class StretchedCopies;
namespace detail {
struct UprightQuad;
struct UprightRects;
}  // namespace detail

class SdlRenderer : public Renderer {
 public:
  enum class Kind { Software, Accelerated };

  // Null, with a log line, when SDL cannot make a renderer of that kind. The
  // window is not owned.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, Kind kind);
  static std::unique_ptr<SdlRenderer> createOffscreen(int pixelWidth, int pixelHeight);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Where the frame's window points land, in target pixels with the origin at
  // the target's top-left (SDL's convention). Outside it nothing is drawn:
  // the bars are black, or take the picture's edge (setLetterbox). Until
  // set, the whole target is used.
  void setViewport(const Rect& pixels);
  enum class Letterbox { Black, PictureEdge };
  void setLetterbox(Letterbox fill) { m_letterbox = fill; }
  void resetViewport();
  Rect viewport() const;  // the one in effect now
  // Size of the target in pixels (a high-DPI window's drawable size).
  void outputSize(int& width, int& height) const;

  // An accelerated window's back buffer is gone after presenting; with
  // capture on, each endFrame() keeps a copy first so readPixels() can
  // return it. Software targets always keep their pixels.
  void setFrameCapture(bool on) { m_capture = on; }

  // In software, rotated pictures are rasterised by the engine itself, and
  // tinted, fading or additive upright ones blended by it: the pixels SDL
  // gives them, in fewer instructions. Off, SDL draws them, for comparison.
  void setDirectTriangles(bool on) { m_directTriangles = on; }

  bool isOffscreen() const { return m_target != nullptr; }
  bool isSoftware() const { return m_software; }
  // SDL's name of the renderer ("software", "opengl", ...).
  std::string name() const;
  size_t cachedTextureCount() const { return m_textures.size(); }
  // Stretched copies of pictures kept for drawing at another size.
  size_t stretchedCopyCount() const;
  SDL_Renderer* sdlRenderer() const { return m_renderer; }

  void beginFrame(Size windowSize, Color4B clearColor) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendMode blend) override;
  void pushClip(const Rect& windowRect) override;
  void popClip() override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;

  bool keepsPixels() const override { return m_software; }
  void beginKeptFrame(Size windowSize, Color4B clearColor) override;
  void repaintRegion(const PixelBox& region) override;
  void endKeptFrame(const std::vector<PixelBox>& regions) override;
  PixelBox pixelsCovering(Size windowSize, const Rect& windowRect) const override;
  PixelBox pictureBox(Size windowSize) const override;
  bool prepare(Texture* texture) override;
  bool keepUnderlay() override;
  void repaintRegionFromUnderlay(const PixelBox& region) override;

 private:
  struct CachedTexture {
    WeakRef<Texture> owner;
    SDL_Texture* texture = nullptr;   // null when the picture has no pixels
    unsigned long long lastUsed = 0;  // the frame that last drew or prepared it
  };

  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, SDL_Window* window);
  SDL_Texture* backendTexture(Texture* texture);
  SDL_Texture* upload(SDL_Surface* pixels);
  void evictDeadTextures();
  void startFrame(Size windowSize);
  void submit(SDL_Texture* tex, const SDL_Vertex* v, int n, const int* indices, int indexCount);
  // Software: hands the upright pictures of a draw to copyUpright, rotated
  // ones the engine reproduces to DirectTriangles and the rest to SDL as
  // triangles, in the draw's order.
  void drawSoftware(Texture* texture, SDL_Texture* tex, int vertexCount, const int* indices, int indexCount,
                    BlendMode blend);
  void copyUpright(Texture* texture, SDL_Texture* tex, const detail::UprightQuad& quad,
                   const detail::UprightRects& rects, BlendMode blend);
  // Whether the pair of triangles `six` indexes lies wholly outside `clip`.
  static bool quadOutside(const SDL_Vertex* v, const int* six, const PixelBox& clip);
  static bool quadClear(const SDL_Vertex* v, const int* six);
  PixelBox toPixels(const Rect& windowRect) const;
  PixelBox viewportBox() const;
  void applyClip();
  bool grabTarget(std::vector<uint8_t>& rgba, int& width, int& height);
  // The surface a software renderer draws into.
  SDL_Surface* targetSurface() const;
  // The bars around the viewport take the picture's edge.
  void fillBars();

  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_target = nullptr;  // offscreen only, owned
  SDL_Window* m_window = nullptr;   // window only, not owned
  bool m_software = false;
  bool m_directTriangles = true;
  bool m_viewportSet = false;
  Rect m_viewport;
  Rect m_frameViewport;  // fixed at beginFrame
  Size m_windowSize;
  float m_scaleX = 1, m_scaleY = 1;
  std::vector<PixelBox> m_clips;  // intersected, in pixels
  std::vector<SDL_Vertex> m_vertices;
  std::unordered_map<uint64_t, CachedTexture> m_textures;
  std::unique_ptr<StretchedCopies> m_stretched;
  unsigned long long m_frames = 0;    // frames begun
  SDL_Surface* m_underlay = nullptr;  // owned
  Letterbox m_letterbox = Letterbox::Black;
  std::unique_ptr<LetterboxBleed> m_bleed;
  bool m_capture = false;
  std::vector<uint8_t> m_captured;
  int m_capturedW = 0, m_capturedH = 0;
};

}  // namespace eng
