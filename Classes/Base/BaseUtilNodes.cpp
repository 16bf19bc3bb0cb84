// The node and sprite helpers of BaseUtil.
#include "Base/BaseUtil.h"

#include <algorithm>

#include "eng/render/Texture.h"
#include "eng/scene/Director.h"
#include "eng/scene/Sprite.h"

float BaseUtil::screenW() { return eng::Director::instance().getWinSize().width; }
float BaseUtil::screenH() { return eng::Director::instance().getWinSize().height; }

eng::Rect BaseUtil::ChildrenBox(eng::Node* node) {
  if (!node) return {};
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (eng::Node* child : node->getChildren()) {
    if (!child->isVisible()) continue;
    const eng::Rect b = child->getBoundingBox();
    // The first visible child sets the box outright. Merging it with the starting zeros would pull
    // the box to the origin: a lone child spanning 50 to 80 would yield 0 to 80.
    x0 = any ? std::min(x0, b.minX()) : b.minX();
    y0 = any ? std::min(y0, b.minY()) : b.minY();
    x1 = any ? std::max(x1, b.maxX()) : b.maxX();
    y1 = any ? std::max(y1, b.maxY()) : b.maxY();
    any = true;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool BaseUtil::IsShowInTarget(eng::Node* parent, int tag) {
  if (!parent) return false;
  eng::Node* child = parent->getChildByTag(tag);
  return child && child->isVisible();
}

// Takes p in world space and brings it into the parent's space, where the sprite's box is laid
// out; a sprite without a parent is tested against p as given. Since the size comes from the
// texture rectangle, a sprite cut down by SetSpriteDrawPercent is tested at its reduced size.
bool BaseUtil::PointInSpriteFrame(eng::Sprite* sprite, eng::Vec2 p) {
  if (!sprite) return false;
  const eng::Vec2 local = sprite->getParent() ? sprite->getParent()->convertToNodeSpace(p) : p;
  return eng::unrotatedBoxInParent(*sprite, sprite->getTextureRect().size).containsPoint(local);
}

eng::Size BaseUtil::GetSpriteImgSize(eng::Sprite* sprite) {
  if (!sprite || !sprite->getTexture()) return {};
  return sprite->getTexture()->contentSize();
}

eng::Size BaseUtil::GetSpriteImgSizeInPixels(eng::Sprite* sprite) {
  if (!sprite || !sprite->getTexture()) return {};
  return {static_cast<float>(sprite->getTexture()->pixelWidth()),
          static_cast<float>(sprite->getTexture()->pixelHeight())};
}

// Measures from the whole texture, not the current rectangle, so repeated calls do not shrink the
// picture further. The anchor moves to (0, 0) and stays there, even when there is no texture to
// clip. The fraction is not clamped, so callers must keep it within 0 to 1.
void BaseUtil::SetSpriteDrawPercent(eng::Sprite* sprite, float fraction, DrawPercentDir dir) {
  if (!sprite) return;
  sprite->setAnchorPoint({0, 0});
  const eng::Size size = GetSpriteImgSize(sprite);
  const float w = size.width, h = size.height;
  if (w <= 0 || h <= 0) return;
  switch (dir) {
    case DrawPercentDir_Top: sprite->setTextureRect({0, 0, w, h * fraction}); break;
    // Texture rectangles count y from the top, so the lower part needs an offset: height 100 at
    // 0.25 starts at 75 and is 25 high.
    case DrawPercentDir_Bottom: sprite->setTextureRect({0, h - h * fraction, w, h * fraction}); break;
    case DrawPercentDir_Left: sprite->setTextureRect({0, 0, w * fraction, h}); break;
    case DrawPercentDir_Right: sprite->setTextureRect({w - w * fraction, 0, w * fraction, h}); break;
    default: break;
  }
}
