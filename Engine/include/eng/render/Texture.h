#pragma once
// A picture that nodes draw. Its size is known as soon as it exists, also in
// headless runs (image files: read from the file's header; text: measured), so
// content sizes and hit tests never depend on a display. Pixels are produced
// only when a drawing backend first asks for them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

struct SDL_Surface;

namespace eng {

class Texture : public Ref {
 public:
  // Produces the RGBA pixels on demand; returns null on failure. The caller
  // (the texture) owns the returned surface.
  using SurfaceSource = std::function<SDL_Surface*()>;

  // Both factories hand their reference to the release pool, like every
  // create(): retain what you keep (TextureCache does).
  // Image file by full path. Null (with a log line) when the file is missing
  // or its header is not a readable picture header (see PictureFormat).
  static Texture* createFromFile(const std::string& fullPath);
  // The same with every pixel of colour `transparent` made fully clear as
  // the pixels are decoded (a tile set's "trans" colour); its key is the
  // path followed by that colour.
  static Texture* createFromFile(const std::string& fullPath, Color3B transparent);
  // A texture with a known size whose pixels come from `source`. A width or
  // height of 0 is allowed (empty text): such a texture never has pixels.
  static Texture* createFromSource(const std::string& key, int pixelWidth, int pixelHeight, SurfaceSource source);

  ~Texture() override;

  const std::string& key() const { return m_key; }  // full path, or the text cache key
  int pixelWidth() const { return m_w; }
  int pixelHeight() const { return m_h; }
  Size contentSize() const { return {static_cast<float>(m_w), static_cast<float>(m_h)}; }

  // Decoded RGBA32 pixels, produced once and kept; null on failure (logged
  // once, and not retried) and for an empty texture.
  SDL_Surface* surface();
  // Drops decoded pixels (they are produced again when needed). A drawing
  // backend does so once it holds its own copy.
  void releaseSurface();
  bool hasSurface() const { return m_surface != nullptr; }
  // The pixels were produced at least once (or failed to be).
  bool hasBeenDecoded() const { return m_decoded; }
  // Every pixel is fully opaque; known once the pixels were first produced.
  bool isKnownOpaque() const { return m_opaque; }

  // Identity that drawing backends use to cache their own copies; a new id is
  // never reused, so a backend cache cannot mistake a new texture for a dead one.
  uint64_t uid() const { return m_uid; }

 private:
  Texture(std::string key, int w, int h, SurfaceSource source);
  std::string m_key;
  int m_w, m_h;
  SurfaceSource m_source;
  SDL_Surface* m_surface = nullptr;
  bool m_failed = false;
  bool m_opaque = false;
  bool m_decoded = false;
  uint64_t m_uid;
};

// The picture formats read: those that Tiled and SDL_image both read.
enum class PictureFormat { Png, Jpeg, Bmp, Gif, Tga, Webp };

// Reads width and height from a PNG, JPEG, BMP, GIF, TGA or WebP header
// without decoding. False for anything else, a damaged header or a zero size.
bool readImageSize(const std::string& fullPath, int& width, int& height);
bool readImageSize(const uint8_t* data, size_t size, int& width, int& height);
// The same, with the format the header names.
bool readImageHeader(const uint8_t* data, size_t size, PictureFormat& format, int& width, int& height);

// The largest picture that is decoded: kMaxPictureSide pixels on a side,
// hence at most 64 M pixels (256 MB as RGBA). A file of a few bytes may
// claim any size in its header; a larger claim is refused, with a log line,
// before a single pixel is decoded (createFromFile, decodePicture).
inline constexpr int kMaxPictureSide = 8192;
bool pictureSizeAllowed(int width, int height);

// Decodes a whole picture file held in memory into RGBA32 pixels, by the
// decoder of the format its header names only. Null, with a log line naming
// `name`, for anything else, a damaged file or a size beyond the limit. The
// caller owns the surface.
SDL_Surface* decodePicture(const uint8_t* data, size_t size, const std::string& name);

}  // namespace eng
