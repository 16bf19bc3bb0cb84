#pragma once
// A label drawn from a character-map picture: a grid of equally sized cells,
// read row by row, holding consecutive characters from `startChar` on.
// Characters that the map does not hold are skipped (they take no room).
// The content size is (drawn characters x itemWidth, itemHeight).
#include <string>
#include <vector>

#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"
#include "eng/ui/Widget.h"

namespace eng {

class TextAtlas : public Widget {
 public:
  static TextAtlas* create();
  static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                           const std::string& startChar);

  // A missing picture is logged; the label then draws nothing. `startChar`
  // is the first character of the string ('0' when empty).
  void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                   const std::string& startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return m_text; }
  const std::string& getCharMapFile() const { return m_file; }
  int getItemWidth() const { return m_itemWidth; }
  int getItemHeight() const { return m_itemHeight; }
  char getStartChar() const { return m_startChar; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return TextAtlas::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  void layout();
  RefPtr<Texture> m_texture;
  std::string m_file;
  std::string m_text;
  int m_itemWidth = 0, m_itemHeight = 0;
  char m_startChar = '0';
  std::vector<int> m_cells;        // map cell of each drawn character
  std::vector<Vertex> m_vertices;  // reused between frames
  std::vector<int> m_indices;
};

}  // namespace eng
