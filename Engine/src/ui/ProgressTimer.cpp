/*
 * Shows a percentage of a sprite's picture, either as a bar that grows along the axes or as a pie
 * that sweeps round a midpoint. The sprite is not drawn itself: it supplies the texture, its
 * rectangle, and a colour and opacity that are multiplied in. draw does the common checks and
 * picks drawBar or drawRadial, and both use TexturedBox so that texture coordinates follow the
 * positions. Midpoint and change rate are fractions of the content box, and the setters keep them
 * within 0..1.
 */
#include "eng/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TexturedBox.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/LoadingBar.h"

namespace eng {
namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kEpsilon = 1e-6f;

float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN gives 0

// Where a ray from `c` in direction `d` leaves the box [0, w] x [0, h].
Vec2 boxExit(Vec2 c, Vec2 d, Size box) {
  // Takes the nearest of the walls that `d` points towards; a near-zero component is skipped
  // because it would divide by almost nothing. Box 100x50, c = (50,25), d = (1,0): t = 50, so the
  // exit is (100,25).
  float t = std::numeric_limits<float>::max();
  if (d.x > kEpsilon) t = std::min(t, (box.width - c.x) / d.x);
  if (d.x < -kEpsilon) t = std::min(t, -c.x / d.x);
  if (d.y > kEpsilon) t = std::min(t, (box.height - c.y) / d.y);
  if (d.y < -kEpsilon) t = std::min(t, -c.y / d.y);
  return c + d * t;
}

// One shown stretch [lo, hi] (fractions) along an axis of a bar.
void barSpan(float percent, float midpoint, float rate, float& lo, float& hi) {
  // Rate 0 shows the whole axis at any percentage, rate 1 follows the percentage. At 25% with rate
  // 1, midpoint 0 gives [0, 0.25], 0.5 gives [0.375, 0.625] and 1 gives [0.75, 1].
  const float shown = 1.0f - rate * (1.0f - percent / 100.0f);
  lo = midpoint * (1.0f - shown);
  hi = lo + shown;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* p = eng::create<ProgressTimer>();
  p->setSprite(sprite);
  return p;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  m_sprite.reset(sprite);
  // The content box is what the drawing code stretches the picture over, so it follows the new
  // sprite.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percent) { m_percent = clampPercent(percent); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = {clamp01(midpoint.x), clamp01(midpoint.y)}; }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_rate = {clamp01(rate.x), clamp01(rate.y)}; }

// The midpoint marks the edge that stays put, and the rate confines the change to one axis.
void ProgressTimer::setBarDirection(ProgressBarDirection direction) {
  switch (direction) {
    case ProgressBarDirection::LeftToRight:
      m_midpoint = {0, 0};
      m_rate = {1, 0};
      break;
    case ProgressBarDirection::RightToLeft:
      m_midpoint = {1, 0};
      m_rate = {1, 0};
      break;
    case ProgressBarDirection::BottomToTop:
      m_midpoint = {0, 0};
      m_rate = {0, 1};
      break;
    case ProgressBarDirection::TopToBottom:
      m_midpoint = {0, 1};
      m_rate = {0, 1};
      break;
  }
}

void ProgressTimer::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  // Zero has to stop here: with a change rate below 1, barSpan would still show part of the
  // picture at 0%.
  if (!m_sprite || !m_sprite->getTexture() || m_percent <= 0) return;
  const Color3B& sc = m_sprite->getColor();
  const Color4B c(static_cast<uint8_t>(color.r * sc.r / 255), static_cast<uint8_t>(color.g * sc.g / 255),
                  static_cast<uint8_t>(color.b * sc.b / 255),
                  static_cast<uint8_t>(opacity * m_sprite->getOpacity() / 255));
  if (c.a == 0) return;
  if (m_type == ProgressTimerType::Bar) drawBar(r, toWorld, c);
  else drawRadial(r, toWorld, c);
}

void ProgressTimer::drawBar(Renderer& r, const AffineTransform& toWorld, Color4B color) {
  const Size box = getContentSize();
  TexturedBox tex(*m_sprite->getTexture(), m_sprite->getTextureRect(), box);
  if (!tex.drawable()) return;
  float x0, x1, y0, y1;
  barSpan(m_percent, m_midpoint.x, m_rate.x, x0, x1);
  barSpan(m_percent, m_midpoint.y, m_rate.y, y0, y1);
  Rect part(x0 * box.width, y0 * box.height, (x1 - x0) * box.width, (y1 - y0) * box.height);
  if (part.size.width <= 0 || part.size.height <= 0) return;
  tex.drawPart(r, m_sprite->getTexture(), part, toWorld, color);
}

void ProgressTimer::drawRadial(Renderer& r, const AffineTransform& toWorld, Color4B color) {
  const Size box = getContentSize();
  TexturedBox tex(*m_sprite->getTexture(), m_sprite->getTextureRect(), box);
  if (!tex.drawable()) return;
  // Angles run from 12 o'clock; a reversed sweep turns the other way.
  const float side = m_reverse ? -1.0f : 1.0f;
  const Vec2 centre(m_midpoint.x * box.width, m_midpoint.y * box.height);
  // Angle 0 points up and grows clockwise, because sine drives x; `side` mirrors x for the
  // reversed sweep.
  auto direction = [side](float angle) { return Vec2(side * std::sin(angle), std::cos(angle)); };
  const float sweep = kTwoPi * m_percent / 100.0f;

  struct Corner {
    float angle;
    Vec2 point;
  };
  Corner corners[4];
  int cornerCount = 0;
  for (Vec2 p : {Vec2(0, 0), Vec2(box.width, 0), Vec2(box.width, box.height), Vec2(0, box.height)}) {
    const Vec2 v = p - centre;
    // A corner lying on the centre has no direction and would add an empty triangle.
    if (v.length() < kEpsilon) continue;
    // The arguments are x then y, to match `direction`. atan2 returns -pi..pi, so negative angles
    // are moved up into 0..2*pi.
    float angle = std::atan2(side * v.x, v.y);
    if (angle < 0) angle += kTwoPi;
    // Corners at the very start or end are left out, since boxExit yields those points anyway.
    if (!(angle > kEpsilon && angle < sweep)) continue;
    int i = cornerCount++;  // insertion keeps the corners in sweep order
    for (; i > 0 && corners[i - 1].angle > angle; --i) corners[i] = corners[i - 1];
    corners[i] = {angle, p};
  }

  // At most the centre, the start, four corners and the end: 7 vertices, hence 5 triangles and 15
  // indices. A centred 25% on a square uses 4 vertices: centre, top middle, top right corner,
  // right middle.
  Vertex fan[7];
  int n = 0;
  fan[n++] = tex.vertex(centre, toWorld, color);
  fan[n++] = tex.vertex(boxExit(centre, direction(0), box), toWorld, color);
  for (int i = 0; i < cornerCount; ++i) fan[n++] = tex.vertex(corners[i].point, toWorld, color);
  fan[n++] = tex.vertex(boxExit(centre, direction(sweep), box), toWorld, color);
  int indices[15];
  int k = 0;
  for (int i = 1; i + 1 < n; ++i) {
    indices[k++] = 0;
    indices[k++] = i;
    indices[k++] = i + 1;
  }
  r.drawTriangles(m_sprite->getTexture(), fan, n, indices, k, BlendMode::Alpha);
}

void ProgressTimer::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const ProgressTimer&>(source);
  setSprite(o.m_sprite ? static_cast<Sprite*>(o.m_sprite->clone()) : nullptr);
  // Must come after setSprite, which resets the size to the sprite's own.
  setContentSize(o.getContentSize());
  m_type = o.m_type;
  m_percent = o.m_percent;
  m_reverse = o.m_reverse;
  m_midpoint = o.m_midpoint;
  m_rate = o.m_rate;
}

}  // namespace eng
