/*
 * Lays out UTF-8 text with a shared bitmap font and keeps the result as quads, one batch per font
 * page. A change of font goes through useFont, which rebuilds the page textures and batches; a
 * change of text only needs relayout, which refills the batches and sets the content size. draw
 * just replays them with the current tint. m_pages and m_batches run in parallel, and a glyph's
 * page number indexes both.
 */
#include "eng/ui/TextBMFont.h"

#include <algorithm>
#include <utility>

#include "base/Utf8.h"
#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"
#include "render/QuadBatch.h"
#include "ui/BitmapFontCache.h"

namespace eng {

TextBMFont* TextBMFont::create() { return eng::create<TextBMFont>(); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
  TextBMFont* label = create();
  // Set directly, since setFntFile lays the text out anyway.
  label->m_text = text;
  label->setFntFile(fntFile);
  return label;
}

TextBMFont::TextBMFont() = default;
// Defined after QuadBatch.h is included, because destroying the batches' unique_ptrs needs the
// complete type.
TextBMFont::~TextBMFont() = default;

bool TextBMFont::setFntFile(const std::string& fntFile) {
  std::shared_ptr<const BitmapFontData> font;
  if (!fntFile.empty()) font = detail::sharedBitmapFont(fntFile);
  if (!font) ENG_LOGW("TextBMFont::setFntFile, cannot load the font '%s'; the label stays empty", fntFile.c_str());
  // Also runs on failure, so the previous font's quads are dropped and relayout sets an empty
  // size.
  useFont(fntFile, std::move(font));
  return m_font != nullptr;
}

void TextBMFont::useFont(const std::string& fntFile, std::shared_ptr<const BitmapFontData> font) {
  m_file = fntFile;
  m_font = std::move(font);
  m_pages.clear();
  m_batches.clear();
  if (m_font) {
    for (size_t i = 0; i < m_font->pageFiles.size(); ++i) {
      // Prefers the joined path and falls back to the name written in the font file when there is
      // none.
      const std::string& path =
          i < m_font->pagePaths.size() && !m_font->pagePaths[i].empty() ? m_font->pagePaths[i] : m_font->pageFiles[i];
      m_pages.emplace_back(path.empty() ? nullptr : TextureCache::instance().addImage(path));
      m_batches.push_back(std::make_unique<detail::QuadBatch>(m_pages.back().get()));
    }
  }
  relayout();
}

void TextBMFont::setString(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  relayout();
}

size_t TextBMFont::getDrawnGlyphCount() const {
  size_t n = 0;
  for (const auto& b : m_batches) n += b->quadCount();
  return n;
}

void TextBMFont::relayout() {
  for (auto& b : m_batches) b->clear();
  if (!m_font) {
    setContentSize(Size());
    return;
  }
  const BitmapFontData& font = *m_font;
  const std::vector<uint32_t> chars = detail::decodeUtf8(m_text);
  const float lineHeight = static_cast<float>(font.lineHeight);
  // Empty text still counts as one line, and a trailing newline adds another.
  const int lines = 1 + static_cast<int>(std::count(chars.begin(), chars.end(), uint32_t('\n')));
  const float height = lineHeight * static_cast<float>(lines);

  // `top` is the upper edge of the current line, with y growing upward: for two lines of height 20
  // it starts at 40 and then drops to 20.
  float widest = 0, pen = 0, top = height;
  uint32_t prev = 0, missing = 0;
  int missingCount = 0;
  for (uint32_t ch : chars) {
    if (ch == '\n') {
      widest = std::max(widest, pen);
      pen = 0;
      top -= lineHeight;
      prev = 0;
      continue;
    }
    const BitmapFontGlyph* g = font.glyph(ch);
    if (!g) {
      if (missingCount++ == 0) missing = ch;
      // Kerning applies only between neighbours that both have glyphs, so a gap or a new line
      // clears the pair.
      prev = 0;
      continue;
    }
    if (prev) pen += static_cast<float>(font.kerning(prev, ch));
    prev = ch;
    const auto page = static_cast<size_t>(g->page);
    Texture* picture = page < m_pages.size() ? m_pages[page].get() : nullptr;
    // Glyphs without area, as spaces often are, add no quad but still advance the pen below.
    if (picture && g->width > 0 && g->height > 0) {
      // yoffset runs down from the line's top: with top 40, yoffset 3 and height 10, the quad's
      // bottom is at 27.
      const Rect box(pen + static_cast<float>(g->xoffset),
                     top - static_cast<float>(g->yoffset) - static_cast<float>(g->height), static_cast<float>(g->width),
                     static_cast<float>(g->height));
      const Rect src(static_cast<float>(g->x), static_cast<float>(g->y), static_cast<float>(g->width),
                     static_cast<float>(g->height));
      m_batches[page]->addQuad(box, detail::quadUV(*picture, src));
    }
    pen += static_cast<float>(g->xadvance);
  }
  // The last line has no newline to record its width.
  widest = std::max(widest, pen);
  if (missingCount > 0)
    ENG_LOGD("TextBMFont, font '%s' has no glyph for %d character(s) of \"%s\" (first U+%04X)", m_file.c_str(),
             missingCount, m_text.c_str(), missing);
  setContentSize(Size(widest, height));
}

void TextBMFont::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  const Color4B tint(color.r, color.g, color.b, opacity);
  for (auto& b : m_batches) b->draw(r, toWorld, tint);
}

void TextBMFont::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const TextBMFont&>(source);
  m_text = o.m_text;
  // Passes on the already parsed font, so nothing is read again; m_text must be set first because
  // useFont lays it out.
  useFont(o.m_file, o.m_font);
}

}  // namespace eng
