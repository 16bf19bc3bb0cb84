/*
 * Does the arithmetic for placing flat shapes. An AffineTransform carries Vec2 points, concat
 * chains one placement after another, inverse leads back, and transformedBounds turns a placed
 * rectangle into an upright Rect again. Rect is built from Vec2 and Size, and it derives its far
 * edges from them on each call. Everything works on plain fields, with no shared state or
 * allocation.
 */
#pragma once
// Plain value types shared by every engine module: points, sizes, rectangles,
// colours and 2D affine transforms. World space has y growing upward.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // `s` must not be zero: nothing checks it here, and the result would hold infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact float comparison with no tolerance, so values reached by different arithmetic may
  // compare unequal.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
  static constexpr Vec2 zero() { return {0, 0}; }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  // The far edges assume a size that is not negative. With width -5, maxX() lies left of minX()
  // and containsPoint() is false for every point.
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  // Edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Separated on either axis means no overlap. The comparisons are strict, so rectangles that
    // only share an edge (x 0..10 and 10..20) do intersect.
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  // A default colour has all channels at 255, not zero.
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this) after `first`: apply(first.apply(p)).
  constexpr AffineTransform concat(const AffineTransform& first) const {
    // With *this scaling by 2 and `first` moving by tx = 3, the result has a = 2 and tx = 6: x = 1
    // goes to 8, as 1 + 3 = 4 doubled. Swapping the operands would give 5.
    return {a * first.a + c * first.b, b * first.a + d * first.b,        a * first.c + c * first.d,
            b * first.c + d * first.d, a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a zero scale, has no inverse; callers get the
    // identity and no sign of failure.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone through the inverted matrix: for a = d = 2, tx = 6 this gives (0 -
    // 12) * 0.25 = -3, so 8 maps back to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
  }
};

// The axis-aligned box around the rectangle `local` placed by `t`.
inline Rect transformedBounds(const AffineTransform& t, const Rect& local) {
  // Rotation or mirroring can make any corner the outermost one, so all four are placed. A quarter
  // turn takes a 4 by 2 box at the origin to x -2..0, y 0..4.
  const Vec2 p[4] = {t.apply({local.minX(), local.minY()}), t.apply({local.maxX(), local.minY()}),
                     t.apply({local.minX(), local.maxY()}), t.apply({local.maxX(), local.maxY()})};
  // Starting from a real corner rather than zero keeps the origin out of boxes that lie away from
  // it.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = q.x < x0 ? q.x : x0;
    x1 = q.x > x1 ? q.x : x1;
    y0 = q.y < y0 ? q.y : y0;
    y1 = q.y > y1 ? q.y : y1;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The same for a box of `size` with its local origin at its bottom-left.
inline Rect transformedBounds(const AffineTransform& t, const Size& size) {
  return transformedBounds(t, Rect({0, 0}, size));
}

constexpr float kPi = 3.14159265358979323846f;
inline float degToRad(float deg) { return deg * kPi / 180.0f; }

}  // namespace eng
