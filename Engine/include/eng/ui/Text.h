#pragma once
// A text label drawn with a TrueType font that covers Chinese. Its content
// size is the size of the rendered text; rendering is cached per string,
// font, size and colour. A text is measured only when its size is read or it
// is drawn: a score counting up headless shapes no number nobody looks at.
#include <string>

#include "eng/render/TextureCache.h"
#include "eng/ui/Widget.h"

namespace eng {

class Text : public Widget {
 public:
  static Text* create();
  static Text* create(const std::string& text, const std::string& font, float size);

  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return m_style.font; }
  void setFontSize(float size);
  float getFontSize() const { return m_style.size; }
  void setTextColor(const Color4B& c);
  const Color4B& getTextColor() const { return m_style.color; }
  // How the lines of a multi-line text sit against each other.
  void setTextAlign(TextAlign align);
  TextAlign getTextAlign() const { return m_style.align; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return Text::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  void refresh();
  void measureContentSize() override;
  // The texture of the text and style as they are now.
  Texture* currentTexture();
  std::string m_text;
  TextStyle m_style{"Arial", 24, {255, 255, 255, 255}};
  RefPtr<Texture> m_texture;
  bool m_textureStale = false;  // the text or its style changed since m_texture was found
};

}  // namespace eng
