/*
 * Draws a texture, or a part of one, stretched over the node's content box. Setting a texture
 * resets the rect to the whole image, and setting the rect resets the content size, so a rect or
 * size of one's own has to be set afterwards, in that order.
 */
#include "eng/scene/Sprite.h"

#include <algorithm>

#include "eng/render/Texture.h"
#include "eng/render/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return eng::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Sprite* s = create();
  s->setTexture(file);
  return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  Sprite* s = create();
  s->setTexture(texture);
  return s;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() = default;

bool Sprite::setTexture(const std::string& file) {
  Texture* t = file.empty() ? nullptr : TextureCache::instance().addImage(file);
  setTexture(t);
  // The overload called above clears m_file, so the name is stored after it, and stays empty when
  // no texture came back.
  m_file = t ? file : std::string();
  return t != nullptr;
}

void Sprite::setTexture(Texture* texture) {
  m_texture = texture;
  m_file.clear();
  setTextureRect(texture ? Rect({0, 0}, texture->contentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
  m_rect = rect;
  setContentSize(rect.size);
}

void Sprite::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (!m_texture) return;
  drawTextureInBox(r, m_texture.get(), m_rect, toWorld, getContentSize(), opacity, color, m_blend, m_flipX, m_flipY);
}

void Sprite::copySpriteFrom(const Sprite& o) {
  copyNodeFrom(o);
  // Setting the texture overwrites the file name, rect and size, so these are copied after it.
  setTexture(o.m_texture.get());
  m_file = o.m_file;
  m_rect = o.m_rect;
  setContentSize(o.getContentSize());
  m_flipX = o.m_flipX;
  m_flipY = o.m_flipY;
  m_blend = o.m_blend;
}

Node* Sprite::clone() const {
  Sprite* s = Sprite::create();
  s->copySpriteFrom(*this);
  s->cloneChildrenFrom(*this);
  return s;
}

void drawTextureInBox(Renderer& r, Texture* texture, const Rect& texRect, const AffineTransform& toWorld,
                      const Size& box, uint8_t opacity, const Color3B& color, BlendMode blend, bool flipX, bool flipY) {
  if (!texture || box.width == 0 || box.height == 0 || opacity == 0) return;
  AffineTransform t = toWorld;
  // Mirrors inside the box, so the sprite keeps its place: with a width of 100, x = 30 goes to -30
  // + 100 = 70. The flip is applied before toWorld.
  if (flipX || flipY) {
    AffineTransform f;
    f.a = flipX ? -1.0f : 1.0f;
    f.d = flipY ? -1.0f : 1.0f;
    f.tx = flipX ? box.width : 0;
    f.ty = flipY ? box.height : 0;
    t = toWorld.concat(f);
  }
  r.drawQuad(texture, texRect, t, box, Color4B(color.r, color.g, color.b, opacity), blend);
}

}  // namespace eng
