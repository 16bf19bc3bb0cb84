#pragma once
// Opened SDL_ttf fonts, one per (face, pixel size), kept until closeAll().
// SDL_ttf is initialised on first use; no window or display is needed.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "eng/render/FontResolver.h"

struct _TTF_Font;

namespace eng {

class FontLibrary {
 public:
  ~FontLibrary();
  static FontLibrary& instance();

  // Null, with one log line per face and size, when the font cannot be opened.
  _TTF_Font* font(const FontFace& face, int pixelSize);
  // Closes every font and shuts SDL_ttf down (hosts call it at exit; it is
  // also done at static destruction). Fonts reopen on the next request.
  void closeAll();
  size_t openCount() const { return m_fonts.size(); }

 private:
  friend class EngineContext;
  FontLibrary() = default;
  std::unordered_map<std::string, _TTF_Font*> m_fonts;
  std::unordered_set<std::string> m_failed;
  bool m_ttfStarted = false;
};

}  // namespace eng
