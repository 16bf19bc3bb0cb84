/*
 * Draws text from a picture cut into equal cells, where a character's distance from the start
 * character selects its cell. Setting the properties or the string runs layout, which turns the
 * text into cell numbers and sets the content size. draw only turns those stored cells into quads
 * and sends them in one call, so every change to the text, texture or cell size has to be followed
 * by layout.
 */
#include "eng/ui/TextAtlas.h"

#include "TexturedBox.h"
#include "eng/render/Texture.h"
#include "eng/render/TextureCache.h"

namespace eng {

TextAtlas* TextAtlas::create() { return eng::create<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startChar) {
  TextAtlas* a = create();
  a->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
  return a;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startChar) {
  // Without a texture the file name is cleared too, and layout then produces no cells.
  Texture* t = charMapFile.empty() ? nullptr : TextureCache::instance().addImage(charMapFile);
  m_texture.reset(t);
  m_file = t ? charMapFile : std::string();
  m_itemWidth = itemWidth > 0 ? itemWidth : 0;
  m_itemHeight = itemHeight > 0 ? itemHeight : 0;
  m_startChar = startChar.empty() ? '0' : startChar[0];
  m_text = text;
  layout();
}

void TextAtlas::setString(const std::string& text) {
  m_text = text;
  layout();
}

void TextAtlas::layout() {
  m_cells.clear();
  if (m_texture && m_itemWidth > 0 && m_itemHeight > 0) {
    const int columns = m_texture->pixelWidth() / m_itemWidth;
    const int cells = columns * (m_texture->pixelHeight() / m_itemHeight);
    for (char c : m_text) {
      // Works on bytes, unsigned so that values above 127 don't turn negative. With start '0', '7'
      // selects cell 7, while a space gives -16 and is dropped without leaving a gap.
      int cell = static_cast<unsigned char>(c) - static_cast<unsigned char>(m_startChar);
      if (cell >= 0 && cell < cells) m_cells.push_back(cell);
    }
  }
  setContentSize(
      Size(static_cast<float>(m_cells.size()) * static_cast<float>(m_itemWidth), static_cast<float>(m_itemHeight)));
}

void TextAtlas::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (!m_texture || m_cells.empty() || opacity == 0) return;
  // Can't divide by zero: layout stores cells only when the item width is positive.
  const int columns = m_texture->pixelWidth() / m_itemWidth;
  const auto w = static_cast<float>(m_itemWidth), h = static_cast<float>(m_itemHeight);
  const Color4B c = tint(color, opacity);
  m_vertices.clear();
  m_indices.clear();
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const int cell = m_cells[i];
    // Cells run left to right, then down: with 10 columns, cell 12 is column 2 of row 1.
    Rect texRect(static_cast<float>(cell % columns) * w, static_cast<float>(cell / columns) * h, w, h);
    TexturedBox box(*m_texture, texRect, Size(w, h));
    AffineTransform shift;
    shift.tx = static_cast<float>(i) * w;
    // The shift applies in local space before toWorld, so spacing follows the node's rotation and
    // scale.
    const AffineTransform glyph = toWorld.concat(shift);
    const int base = static_cast<int>(m_vertices.size());
    for (Vec2 corner : {Vec2(0, 0), Vec2(w, 0), Vec2(w, h), Vec2(0, h)})
      m_vertices.push_back(box.vertex(corner, glyph, c));
    // Four vertices per glyph: the third glyph has base 8 and the indices 8, 9, 10, 8, 10, 11.
    for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
  }
  r.drawTriangles(m_texture.get(), m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                  static_cast<int>(m_indices.size()), BlendMode::Alpha);
}

void TextAtlas::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const TextAtlas&>(source);
  m_texture = o.m_texture;
  m_file = o.m_file;
  m_itemWidth = o.m_itemWidth;
  m_itemHeight = o.m_itemHeight;
  m_startChar = o.m_startChar;
  m_text = o.m_text;
  // Cells and content size are rebuilt from the copied fields instead of being copied.
  layout();
}

}  // namespace eng
