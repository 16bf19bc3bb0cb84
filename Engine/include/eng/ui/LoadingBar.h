#pragma once
// A bar that shows the filled part of its picture: `percent` (0 to 100) of
// the picture's width, from the left or from the right. Its content size is
// the picture's size.
#include <string>

#include "eng/render/Texture.h"
#include "eng/ui/Widget.h"

namespace eng {

enum class LoadingBarDirection { Left, Right };

class LoadingBar : public Widget {
 public:
  static LoadingBar* create();
  // A missing picture is logged; the bar then draws nothing.
  static LoadingBar* create(const std::string& file, float percent = 0);

  bool loadTexture(const std::string& file);
  const std::string& getFileName() const { return m_file; }
  Texture* getTexture() const { return m_texture.get(); }
  // Clamped to 0..100 (anything that is not a number counts as 0).
  void setPercent(float percent);
  float getPercent() const { return m_percent; }
  // Left: fills from the left edge; Right: from the right edge.
  void setDirection(LoadingBarDirection d) { m_direction = d; }
  LoadingBarDirection getDirection() const { return m_direction; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return LoadingBar::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  RefPtr<Texture> m_texture;
  std::string m_file;
  float m_percent = 0;
  LoadingBarDirection m_direction = LoadingBarDirection::Left;
};

// Clamps a percentage to 0..100; NaN becomes 0.
float clampPercent(float percent);

}  // namespace eng
