#pragma once
// The OpenGL ES 2.0 backend. It draws into whatever GLES 2 context is
// current on the calling thread, into that context's default framebuffer: a
// phone's GLSurfaceView context, an SDL window's, an offscreen pbuffer. It
// neither makes nor owns the context, and swaps buffers only through the
// present step a host may set.
//
// What it draws is what the software renderer draws, each frame whole:
// triangles with per-vertex colour, SDL's alpha and additive blending,
// nested clips, a viewport that maps the frame's window points onto a pixel
// rectangle of the target (letterboxing), with bars that are black or
// continue the picture's edge (made as the software renderer makes them,
// pixel for pixel). Pictures are placed and sampled by the software
// renderer's rules (render/gles/GlesGeometry.h): upright ones at the size
// of their part, mirrored or turned by quarters or not, on whole pixels
// with each texel on one pixel; stretched ones SDL would copy filtered
// linearly within their part, as SDL stretches them; fills on the pixels
// SDL fills; everything else rasterised as SDL's triangles are.
//
// Pictures are uploaded on first use from Texture::surface(), which is
// released then, and kept by Texture::uid() until the texture dies or no
// frame drew it for ten seconds of frames. Draws that share a picture, a
// blend mode and a clip go to the GPU together.
//
// Losing the context (a phone sends its application to the background, the
// screen turns): the GL objects went with the old context. adoptCurrentContext()
// forgets them, without deleting anything in the new one, and makes the
// shaders again; every picture is then made again from its source the next
// time it is drawn (its file decoded, its text rendered), so the first frame
// in the new context is whole and right, only slower. No pixels are kept in
// memory for this.
#include <functional>
#include <memory>

#include "eng/render/Renderer.h"

namespace eng {

namespace gles {
class GlesState;
}

class GlesRenderer : public Renderer {
 public:
  enum class Letterbox { Black, PictureEdge };

  // Null, with a log line, when the current context cannot run its shaders
  // (or there is none).
  static std::unique_ptr<GlesRenderer> create();
  // Deletes its GL objects when they are in the current context; forgets
  // them otherwise.
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // The size of the drawable in pixels (the surface, window or pbuffer).
  void setTargetSize(int width, int height);
  void targetSize(int& width, int& height) const;
  // Where the frame's window points land, in target pixels with the origin
  // at the target's top-left. Until set, the whole target is used.
  void setViewport(const Rect& pixels);
  void resetViewport();
  Rect viewport() const;
  void setLetterbox(Letterbox fill) { m_letterbox = fill; }
  // Run at the end of each frame: a window's buffer swap. A phone's view
  // swaps by itself.
  void setPresent(std::function<void()> present) { m_present = std::move(present); }

  // Whether the renderer's objects live in the context current now (the one
  // it was made in, or one that shares its objects).
  bool ownsCurrentContext() const;
  // Makes the current context the renderer's: nothing to do when it owns it;
  // otherwise the objects of the lost one are forgotten and the shaders made
  // anew (false, logged, when they cannot be).
  bool adoptCurrentContext();

  size_t cachedTextureCount() const;
  // GPU memory the kept pictures take, in bytes.
  size_t textureBytes() const;

  void beginFrame(Size windowSize, Color4B clearColor) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendMode blend) override;
  void pushClip(const Rect& windowRect) override;
  void popClip() override;
  // The frame in the draw buffer now, as RGBA rows, top row first: the last
  // finished one until the buffer is swapped (a pbuffer keeps it).
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool prepare(Texture* texture) override;

 private:
  GlesRenderer();
  PixelBox viewportBox() const;
  PixelBox toPixels(const Rect& windowRect) const;
  void fillBars();

  std::unique_ptr<gles::GlesState> m_gl;
  int m_width = 0, m_height = 0;
  bool m_viewportSet = false;
  Rect m_viewport;
  Rect m_frameViewport;  // fixed at beginFrame
  Size m_windowSize;
  float m_scaleX = 1, m_scaleY = 1;
  std::vector<PixelBox> m_clips;  // intersected, in pixels
  Letterbox m_letterbox = Letterbox::Black;
  std::function<void()> m_present;
};

}  // namespace eng
