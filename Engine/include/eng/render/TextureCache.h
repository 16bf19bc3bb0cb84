#pragma once
// Owns every texture by key: image files by their full path, rendered text by
// (string, font, size, colour). Lookups go through the file search paths.
#include <string>
#include <unordered_map>

#include "eng/base/Types.h"
#include "eng/render/Texture.h"

namespace eng {

struct TextStyle {
  std::string font;  // family name or font file; resolved to a face covering Chinese
  float size = 24;
  Color4B color{255, 255, 255, 255};
};

class TextureCache {
 public:
  static TextureCache& instance();

  // The texture of a picture file (searched through the search paths).
  // Null, with one log line per name, when it is missing or unreadable.
  Texture* addImage(const std::string& name);
  // Rendered text, cached per string, font, size and colour. An empty string
  // gives a texture of width 0 and the font's line height.
  Texture* textTexture(const std::string& utf8, const TextStyle& style);

  bool hasTexture(const std::string& key) const;
  // Drops textures that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAll();
  size_t count() const { return m_textures.size(); }

 private:
  TextureCache() = default;
  ~TextureCache();
  std::unordered_map<std::string, Texture*> m_textures;
};

}  // namespace eng
