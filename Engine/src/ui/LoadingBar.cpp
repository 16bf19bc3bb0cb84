/*
 * Shows a share of a picture that is laid out over the full content box, cutting the rest off
 * instead of squeezing the picture. Loading sets the box to the picture's size, and the percentage
 * is clamped on entry, so drawing can rely on 0 to 100.
 */
#include "eng/ui/LoadingBar.h"

#include "TexturedBox.h"
#include "eng/render/Texture.h"
#include "eng/render/TextureCache.h"

namespace eng {

float clampPercent(float percent) {
  if (!(percent > 0)) return 0;  // also NaN
  return percent < 100 ? percent : 100;
}

LoadingBar* LoadingBar::create() { return eng::create<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
  LoadingBar* b = create();
  b->loadTexture(file);
  b->setPercent(percent);
  return b;
}

bool LoadingBar::loadTexture(const std::string& file) {
  Texture* t = file.empty() ? nullptr : TextureCache::instance().addImage(file);
  m_texture.reset(t);
  m_file = t ? file : std::string();
  setContentSize(t ? t->contentSize() : Size());
  return t != nullptr;
}

void LoadingBar::setPercent(float percent) { m_percent = clampPercent(percent); }

void LoadingBar::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (!m_texture || m_percent <= 0 || opacity == 0) return;
  const Size box = getContentSize();
  TexturedBox tex(*m_texture, Rect({0, 0}, m_texture->contentSize()), box);
  if (!tex.drawable()) return;
  const float filled = box.width * m_percent / 100.0f;
  // The direction picks the edge that stays fixed. For a box 200 wide at 25 percent, filled is 50,
  // and x0 is 0 for Left and 150 otherwise.
  const float x0 = m_direction == LoadingBarDirection::Left ? 0 : box.width - filled;
  tex.drawPart(r, m_texture.get(), Rect(x0, 0, filled, box.height), toWorld, tint(color, opacity));
}

void LoadingBar::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const LoadingBar&>(source);
  m_texture = o.m_texture;
  m_file = o.m_file;
  m_percent = o.m_percent;
  m_direction = o.m_direction;
}

}  // namespace eng
