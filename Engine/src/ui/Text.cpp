/*
 * Shows a string through a texture that is produced on demand. Setters just mark the texture and
 * content size stale, so several changes in a row cost one texture request, made by whichever of
 * measuring or drawing comes first.
 */
#include "eng/ui/Text.h"

#include "eng/scene/Sprite.h"

namespace eng {

Text* Text::create() { return eng::create<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float size) {
  Text* t = create();
  t->m_style.font = font;
  t->m_style.size = size;
  t->setString(text);
  return t;
}

void Text::setString(const std::string& text) {
  // The same string is skipped only while a texture exists or a request is pending; after a null
  // result, setting it again retries.
  if (text == m_text && (m_texture || m_textureStale)) return;
  m_text = text;
  refresh();
}

void Text::setFontName(const std::string& font) {
  m_style.font = font;
  refresh();
}

void Text::setFontSize(float size) {
  m_style.size = size;
  refresh();
}

void Text::setTextColor(const Color4B& c) {
  m_style.color = c;
  refresh();
}

void Text::setTextAlign(TextAlign align) {
  m_style.align = align;
  refresh();
}

void Text::refresh() {
  m_textureStale = true;
  markContentSizeStale();
}

Texture* Text::currentTexture() {
  if (m_textureStale) {
    // Cleared before the request, so a null result is not requested again on every draw.
    m_textureStale = false;
    m_texture = TextureCache::instance().textTexture(m_text, m_style);
  }
  return m_texture.get();
}

void Text::measureContentSize() {
  Texture* t = currentTexture();
  setContentSize(t ? t->contentSize() : Size());
}

void Text::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  const Size& size = getContentSize();
  Texture* t = currentTexture();
  if (!t || m_text.empty()) return;
  drawTextureInBox(r, t, Rect({0, 0}, t->contentSize()), toWorld, size, opacity, color);
}

void Text::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const Text&>(source);
  m_style = o.m_style;
  m_text = o.m_text;
  refresh();
}

}  // namespace eng
