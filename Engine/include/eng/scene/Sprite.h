#pragma once
// A picture in the scene. The content size is the size of the texture
// rectangle (the whole picture unless a part is chosen). A sprite without a
// picture draws nothing and has size 0.
#include <string>

#include "eng/render/Renderer.h"
#include "eng/scene/Node.h"

namespace eng {

class Texture;

class Sprite : public Node {
 public:
  static Sprite* create();
  // A missing picture is logged and gives a sprite without a picture.
  static Sprite* create(const std::string& file);
  static Sprite* createWithTexture(Texture* texture);
  Sprite();
  ~Sprite() override;

  // Replaces the picture; the texture rectangle becomes the whole picture.
  bool setTexture(const std::string& file);
  void setTexture(Texture* texture);
  Texture* getTexture() const { return m_texture.get(); }
  const std::string& getFileName() const { return m_file; }

  // Part of the picture to draw, in picture pixels with the origin at its
  // top-left corner. The content size follows the rectangle's size.
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return m_rect; }

  void setFlippedX(bool f) { m_flipX = f; }
  void setFlippedY(bool f) { m_flipY = f; }
  bool isFlippedX() const { return m_flipX; }
  bool isFlippedY() const { return m_flipY; }
  void setBlendMode(BlendMode b) { m_blend = b; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;
  Node* clone() const override;

 protected:
  void copySpriteFrom(const Sprite& other);

 private:
  RefPtr<Texture> m_texture;
  std::string m_file;
  Rect m_rect;
  bool m_flipX = false, m_flipY = false;
  BlendMode m_blend = BlendMode::Alpha;
};

// Draws `texture`'s `texRect` stretched over a node's content box.
void drawTextureInBox(Renderer& r, Texture* texture, const Rect& texRect, const AffineTransform& toWorld,
                      const Size& box, uint8_t opacity, const Color3B& color, BlendMode blend = BlendMode::Alpha,
                      bool flipX = false, bool flipY = false);

}  // namespace eng
