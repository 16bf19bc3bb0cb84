#pragma once
// Owns every texture by key: image files by their full path, rendered text by
// (string, font, size, colour). Lookups go through the file search paths.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/render/Texture.h"

namespace eng {

// How the lines of multi-line text sit against each other.
enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font;  // family name or font file; resolved to a face covering Chinese
  float size = 24;   // pixel height of the font, rounded to whole pixels
  Color4B color{255, 255, 255, 255};
  TextAlign align = TextAlign::Left;
  float wrapWidth = 0;  // > 0: lines are broken to fit this many pixels
};

class TextureCache {
 public:
  ~TextureCache();
  static TextureCache& instance();

  // The texture of a picture file (searched through the search paths).
  // Null, with one log line per name, when it is missing or unreadable.
  Texture* addImage(const std::string& name);
  // The same picture with the pixels of colour `transparent` made clear: a
  // texture of its own, cached beside the plain one.
  Texture* addImage(const std::string& name, Color3B transparent);
  // Rendered text, cached per string and style. '\n' starts a new line; lines
  // are stacked one line skip apart and aligned by `style.align`. The size is
  // measured at once, pixels are rendered when a backend first needs them.
  // An empty string gives a texture of width 0 and the font's line height.
  // Null (with one log line per font) when no font can be found or opened.
  Texture* textTexture(const std::string& utf8, const TextStyle& style);

  bool hasTexture(const std::string& key) const;
  // Drops textures that nothing but the cache holds.
  void removeUnusedTextures();
  // The same for rendered text only (pictures are kept: they are few and
  // reused). Also done by itself after every kTextSweepInterval new texts.
  void removeUnusedTexts();
  static constexpr int kTextSweepInterval = 256;
  // Drops the cache's reference to every texture (holders keep theirs) and
  // forgets which names failed, so they are looked up afresh.
  void removeAll();
  size_t count() const { return m_textures.size(); }

 private:
  friend class EngineContext;
  TextureCache() = default;
  Texture* addPicture(const std::string& name, const Color3B* transparent);
  std::unordered_map<std::string, RefPtr<Texture>> m_textures;
  int m_textsSinceSweep = 0;
  // Full paths already reported missing or unreadable: logged once, then quiet.
  std::unordered_set<std::string> m_failedPaths;
};

}  // namespace eng
