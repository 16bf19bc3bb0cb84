/*
 * Draws a picture either stretched whole over the content box or cut by four insets into a three
 * by three grid. Loading gives the box the picture's size until a stretched size has been set;
 * after that the box stays and the picture alone changes. Drawing works from the current texture,
 * box and insets on each call, so new insets need no layout step.
 */
#include "eng/ui/ImageView.h"

#include <algorithm>
#include <iterator>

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
  // An empty name or a null result drops the previous picture and file name too, and draw then
  // does nothing.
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

void ImageView::setSliceInsets(float left, float top, float right, float bottom) {
  m_slice[0] = left;
  m_slice[1] = top;
  m_slice[2] = right;
  m_slice[3] = bottom;
}

void ImageView::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (!m_texture) return;
  const Size picture = m_texture->contentSize();
  const Size box = getContentSize();
  // One positive inset is enough for the grid; the rows or columns with a zero inset get no area
  // and are skipped below.
  const bool sliced = m_slice[0] > 0 || m_slice[1] > 0 || m_slice[2] > 0 || m_slice[3] > 0;
  if (!sliced) {
    drawTextureInBox(r, m_texture.get(), Rect({0, 0}, picture), toWorld, box, opacity, color);
    return;
  }
  // Three columns and three rows, in the picture (rows from its top) and
  // in the box (rows from its bottom); a box smaller than the borders
  // squeezes them evenly.
  const float fitX = std::min(1.0f, box.width / std::max(1.0f, m_slice[0] + m_slice[2]));
  // The lower bound of 1 on the divisor avoids division by zero. With insets of 10 and 10 and a
  // box 10 high the factor is 0.5, so both borders take 5 and the middle row vanishes.
  const float fitY = std::min(1.0f, box.height / std::max(1.0f, m_slice[1] + m_slice[3]));
  const float texX[4] = {0, m_slice[0], picture.width - m_slice[2], picture.width};
  const float texY[4] = {0, m_slice[1], picture.height - m_slice[3], picture.height};
  const float boxX[4] = {0, m_slice[0] * fitX, box.width - m_slice[2] * fitX, box.width};
  const float boxY[4] = {box.height, box.height - m_slice[1] * fitY, m_slice[3] * fitY, 0};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Size part(boxX[col + 1] - boxX[col], boxY[row] - boxY[row + 1]);
      if (part.width <= 0 || part.height <= 0) continue;
      AffineTransform at;
      at.tx = boxX[col];
      // boxY falls as the row grows, so the lower edge of this part is the next entry.
      at.ty = boxY[row + 1];
      const Rect tex(texX[col], texY[row], texX[col + 1] - texX[col], texY[row + 1] - texY[row]);
      drawTextureInBox(r, m_texture.get(), tex, toWorld.concat(at), part, opacity, color);
    }
  }
}

void ImageView::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const ImageView&>(source);
  m_texture = o.m_texture;
  m_file = o.m_file;
  m_stretched = o.m_stretched;
  std::copy(std::begin(o.m_slice), std::end(o.m_slice), std::begin(m_slice));
}

}  // namespace eng
