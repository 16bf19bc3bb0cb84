#include "eng/ui/ImageView.h"

#include "eng/render/Texture.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Sprite.h"

namespace eng {

ImageView* ImageView::create() { return eng::create<ImageView>(); }

ImageView* ImageView::create(const std::string& file) {
  ImageView* v = create();
  v->loadTexture(file);
  return v;
}

ImageView::~ImageView() = default;

bool ImageView::loadTexture(const std::string& file) {
  Texture* t = file.empty() ? nullptr : TextureCache::instance().addImage(file);
  m_texture = t;
  m_file = t ? file : std::string();
  if (!m_stretched) setContentSize(t ? t->contentSize() : Size());
  return t != nullptr;
}

void ImageView::setStretchedSize(const Size& size) {
  m_stretched = true;
  setContentSize(size);
}

void ImageView::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (!m_texture) return;
  drawTextureInBox(r, m_texture.get(), Rect({0, 0}, m_texture->contentSize()), toWorld, getContentSize(),
                   opacity, color);
}

void ImageView::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const ImageView&>(source);
  m_texture = o.m_texture;
  m_file = o.m_file;
  m_stretched = o.m_stretched;
}

}  // namespace eng
