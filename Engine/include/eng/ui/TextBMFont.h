#pragma once
// A label drawn with a bitmap font (an AngelCode ".fnt" file and its page
// pictures).
//
// Layout: '\n' starts a new line one line height lower; lines are left
// aligned. Each glyph stands at the pen plus its offsets, and the pen moves
// by its advance plus the kerning with the previous character. The content
// size is the widest line's advance by (lines x line height); an empty
// string is 0 wide and one line high. Characters the
// font lacks are skipped (logged once per string). Glyphs on a page whose
// picture is missing are not drawn but still take their room.
//
// A font that cannot be read is logged and leaves the label empty (size 0).
// Fonts are shared between labels while any label uses them.
#include <memory>
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/render/Texture.h"
#include "eng/ui/BitmapFontData.h"
#include "eng/ui/Widget.h"

namespace eng {

namespace detail {
class QuadBatch;
}

class TextBMFont : public Widget {
 public:
  static TextBMFont* create();
  static TextBMFont* create(const std::string& text, const std::string& fntFile);
  TextBMFont();
  ~TextBMFont() override;

  // False (logged; the label shows nothing) when the font cannot be read.
  bool setFntFile(const std::string& fntFile);
  const std::string& getFntFile() const { return m_file; }
  bool hasFont() const { return m_font != nullptr; }
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  // Glyph quads the label draws (characters with a picture and a size).
  size_t getDrawnGlyphCount() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return TextBMFont::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  void useFont(const std::string& fntFile, std::shared_ptr<const BitmapFontData> font);
  void relayout();

  std::string m_text;
  std::string m_file;
  std::shared_ptr<const BitmapFontData> m_font;
  std::vector<RefPtr<Texture>> m_pages;                       // per page id; null when missing
  std::vector<std::unique_ptr<detail::QuadBatch>> m_batches;  // per page
};

}  // namespace eng
