/*
 * Shares textures by key, for picture files and for rendered texts alike, in one map that holds a
 * reference to each. A picture's key is its resolved path plus any transparent colour; a text's
 * key spells out everything that changes its pixels. On a miss the texture is created with its
 * size only, and its pixels follow when it is asked for them. Entries whose sole reference is the
 * map's can be swept out, so callers must retain what they want to keep.
 */
#include "eng/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "TextLayout.h"
#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"
#include "eng/render/FontResolver.h"

namespace eng {
namespace {

constexpr int kMaxFontPixels = 1024;

// Size and wrap width come in already rounded, so sizes 15.8 and 16.2 share one texture. The text
// goes last, where whatever it contains cannot be taken for another field.
std::string textKey(const std::string& utf8, const TextStyle& s, int pixelSize, int wrap) {
  // The unit separator cannot appear in a font name, so keys never collide.
  const char sep = '\x1f';
  return "text" + std::string(1, sep) + s.font + sep + std::to_string(pixelSize) + sep + std::to_string(s.color.r) +
         ',' + std::to_string(s.color.g) + ',' + std::to_string(s.color.b) + ',' + std::to_string(s.color.a) + sep +
         std::to_string(static_cast<int>(s.align)) + sep + std::to_string(wrap) + sep + utf8;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the whole key.
bool isTextKey(const std::string& key) { return key.rfind("text\x1f", 0) == 0; }

}  // namespace

TextureCache& TextureCache::instance() { return context().textures(); }

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::addImage(const std::string& name) { return addPicture(name, nullptr); }

Texture* TextureCache::addImage(const std::string& name, Color3B transparent) { return addPicture(name, &transparent); }

Texture* TextureCache::addPicture(const std::string& name, const Color3B* transparent) {
  if (name.empty()) {
    ENG_LOGW("TextureCache::addImage, empty file name");
    return nullptr;
  }
  const FileUtils& files = FileUtils::instance();
  std::string path = files.fullPathForFilename(name);
  // Built from the resolved path, so two names that lead to the same file share one texture. The
  // colour is added in decimal, as in "trans=255,0,255".
  std::string key = path;
  if (transparent)
    key += "\x1ftrans=" + std::to_string(transparent->r) + "," + std::to_string(transparent->g) + "," +
           std::to_string(transparent->b);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second.get();
  // Failures are noted by path without the colour: a file that failed once is not tried again with
  // another key colour, nor logged every frame. removeAll() forgets them.
  if (m_failedPaths.count(path)) return nullptr;
  if (!files.isFileExist(path)) {
    ENG_LOGW("TextureCache::addImage, file not found: %s", name.c_str());
    m_failedPaths.insert(path);
    return nullptr;
  }
  // Logs when unreadable.
  Texture* t = transparent ? Texture::createFromFile(path, *transparent) : Texture::createFromFile(path);
  if (!t) {
    m_failedPaths.insert(path);
    return nullptr;
  }
  m_textures.emplace(key, t);
  return t;
}

Texture* TextureCache::textTexture(const std::string& utf8, const TextStyle& style) {
  // Sizes end up between 1 and kMaxFontPixels: 0.2 becomes 1 and 5000 becomes 1024.
  int pixelSize = std::clamp(static_cast<int>(std::lround(style.size)), 1, kMaxFontPixels);
  // 0 means no wrapping, so a small positive width such as 0.3, which rounds to 0, is raised to 1
  // to stay a wrap.
  int wrap = style.wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.wrapWidth))) : 0;
  std::string key = textKey(utf8, style, pixelSize, wrap);
  auto it = m_textures.find(key);
  if (it != m_textures.end()) return it->second.get();

  FontFace face = FontResolver::instance().resolve(style.font);     // logs once per name
  _TTF_Font* font = FontLibrary::instance().font(face, pixelSize);  // logs once per face
  // Nothing is stored for a missing font, so the same text is tried again on the next call.
  if (!font) return nullptr;
  TextLayout layout = layoutText(font, utf8, wrap);
  Color4B color = style.color;
  TextAlign align = style.align;
  // Captures everything by value, since it may run long after `style` is gone. Reusing the
  // measured layout keeps the pixels in line with the size given to the texture.
  auto render = [face, pixelSize, layout, color, align]() -> SDL_Surface* {
    // Fonts may have been closed since measuring; the library reopens them.
    return renderText(FontLibrary::instance().font(face, pixelSize), layout, color, align);
  };
  Texture* t = Texture::createFromSource(key, layout.width, layout.height, std::move(render));
  if (!t) return nullptr;
  // A counting score makes a new string every frame: texts nobody shows any
  // more are dropped now and then, so the cache cannot grow without bound.
  if (++m_textsSinceSweep > kTextSweepInterval) {
    // Runs before the new text enters the map, so the sweep looks only at older ones.
    removeUnusedTexts();
    m_textsSinceSweep = 0;
  }
  m_textures.emplace(key, t);
  return t;
}

void TextureCache::removeUnusedTexts() {
  // A count of 1 means the map's own reference is the last. Pictures are left alone here, even
  // unused ones, as they would have to be read from disk again.
  std::erase_if(m_textures,
                [](const auto& entry) { return isTextKey(entry.first) && entry.second->referenceCount() == 1; });
}

bool TextureCache::hasTexture(const std::string& key) const { return m_textures.count(key) > 0; }

void TextureCache::removeUnusedTextures() {
  std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAll() {
  // Detach first: a texture's destructor must never see a half-cleared map.
  auto textures = std::move(m_textures);
  // A map that was moved from is valid but not promised to be empty, so it is cleared explicitly.
  // The textures lose the cache's references when the local map goes at the end of the function.
  m_textures.clear();
  m_failedPaths.clear();
}

}  // namespace eng
