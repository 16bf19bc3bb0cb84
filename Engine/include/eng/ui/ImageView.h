#pragma once
// A picture widget. Its size is the picture's unless a size is set, in which
// case the picture is stretched over it; with slice insets only its middle
// stretches and the borders (frames, rings of any size) keep their width.
#include <string>

#include "eng/ui/Widget.h"

namespace eng {

class Texture;

class ImageView : public Widget {
 public:
  static ImageView* create();
  // A missing picture is logged; the image view then shows nothing.
  static ImageView* create(const std::string& file);
  ~ImageView() override;

  bool loadTexture(const std::string& file);
  const std::string& getFileName() const { return m_file; }
  Texture* getTexture() const { return m_texture.get(); }
  // Stretches the picture over `size` instead of following the picture.
  void setStretchedSize(const Size& size);
  // Borders of the picture, in picture pixels, that are not stretched: the
  // corners keep their size, the edges stretch along, the middle both ways.
  // All 0 (the default) stretches the whole picture.
  void setSliceInsets(float left, float top, float right, float bottom);

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return ImageView::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  RefPtr<Texture> m_texture;
  std::string m_file;
  bool m_stretched = false;
  float m_slice[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

}  // namespace eng
