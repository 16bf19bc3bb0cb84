#include "eng/render/FontLibrary.h"

#include <SDL_ttf.h>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"

namespace eng {

FontLibrary& FontLibrary::instance() { return context().fonts(); }

FontLibrary::~FontLibrary() { closeAll(); }

TTF_Font* FontLibrary::font(const FontFace& face, int pixelSize) {
  if (!face.valid() || pixelSize <= 0) return nullptr;
  std::string key = face.file + '#' + std::to_string(face.index) + '@' + std::to_string(pixelSize);
  auto it = m_fonts.find(key);
  if (it != m_fonts.end()) return it->second;
  if (m_failed.count(key)) return nullptr;
  if (!m_ttfStarted) {
    if (TTF_Init() != 0) {
      ENG_LOGE("FontLibrary::font, SDL_ttf failed to start: %s", TTF_GetError());
      m_failed.insert(key);
      return nullptr;
    }
    m_ttfStarted = true;
  }
  TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!f) {
    ENG_LOGE("FontLibrary::font, cannot open %s (face %d, size %d): %s", face.file.c_str(),
             face.index, pixelSize, TTF_GetError());
    m_failed.insert(key);
    return nullptr;
  }
  m_fonts.emplace(key, f);
  return f;
}

void FontLibrary::closeAll() {
  for (auto& [key, f] : m_fonts) TTF_CloseFont(f);
  m_fonts.clear();
  m_failed.clear();
  if (m_ttfStarted) TTF_Quit();
  m_ttfStarted = false;
}

}  // namespace eng
