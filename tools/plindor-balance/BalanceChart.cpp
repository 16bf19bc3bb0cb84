/*
 * Paints pass rates into an RGBA pixel buffer and hands it to the PNG writer. WritePassRateChart
 * maps levels and rates to pixels, takes its figures from LevelRows and works from back to front:
 * paper, grid, axes, curves, legend. Boxes, lines and text all end in Canvas::Blend, the one place
 * that changes pixels and clips to the picture. Later paint covers earlier paint, so the order of
 * the calls is part of the result.
 */
#include "BalanceChart.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "BalanceReport.h"
#include "eng/render/FontLibrary.h"
#include "eng/render/FontResolver.h"
#include "eng/render/ImageWriter.h"

namespace balance {
namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kInk{40, 40, 48}, kGrid{222, 222, 228}, kPaper{255, 255, 255};
constexpr Colour kLines[] = {{214, 69, 65}, {47, 128, 237}, {39, 174, 96}, {155, 89, 182}};

// An RGBA picture with just what a chart needs: boxes, thick lines, text.
class Canvas {
 public:
  // Filled with 255, so the picture starts white and opaque; Blend leaves the fourth byte alone,
  // which keeps it opaque.
  Canvas(int w, int h) : m_W(w), m_H(h), m_Pixels(static_cast<size_t>(w) * h * 4, 255) {}

  // Moves a pixel towards `c` by `alpha`: a channel of 255 blended with 40 at 0.5 gives 147.5, cut
  // to 147. Points outside the picture are dropped, so callers need not clip.
  void Blend(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= m_W || y >= m_H || alpha <= 0) return;
    uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_W + x) * 4];
    const float a = std::min(alpha, 1.0f);
    p[0] = static_cast<uint8_t>(p[0] + (c.r - p[0]) * a);
    p[1] = static_cast<uint8_t>(p[1] + (c.g - p[1]) * a);
    p[2] = static_cast<uint8_t>(p[2] + (c.b - p[2]) * a);
  }

  void Box(int x0, int y0, int x1, int y1, Colour c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) Blend(x, y, c, 1);
  }

  // A line `width` pixels thick with soft edges: each pixel is covered by
  // its distance to the segment.
  void Line(float x0, float y0, float x1, float y1, float width, Colour c) {
    // The search area reaches `width` past the segment. Paint reaches width / 2 + 0.5, which fits
    // inside for widths of 1 and up.
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - width)),
              right = static_cast<int>(std::ceil(std::max(x0, x1) + width));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - width)),
              bottom = static_cast<int>(std::ceil(std::max(y0, y1) + width));
    const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
        // The nearest point's place along the segment, held to 0..1 so that the ends come out
        // round. A segment of no length would divide by zero; with t = 0 it becomes a dot, which
        // the chart uses for its markers.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
        const float ex = px - t * dx, ey = py - t * dy;
        // Coverage fades over one pixel: at width 1 it is 1 at distance 0, 0.5 at 0.5 and 0 at 1.
        Blend(x, y, c, width / 2 + 0.5f - std::sqrt(ex * ex + ey * ey));
      }
    }
  }

  // Text with its left (or right, or centre) edge and its middle at (x, y).
  enum class Align { Left, Centre, Right };
  void Text(const std::string& text, int x, int y, int size, Colour c, Align align = Align::Left) {
    TTF_Font* font = eng::FontLibrary::instance().font(eng::FontResolver::instance().resolve("sans"), size);
    if (!font || text.empty()) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // RGBA32 puts alpha in the fourth byte on any byte order, as `col * 4 + 3` below expects. Only
    // that alpha is used; the colour comes from `c`.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) return;
    // Text 50 pixels wide at x = 500 starts at 500 for Left, 450 for Right and 475 for Centre.
    const int left = align == Align::Left ? x : align == Align::Right ? x - s->w : x - s->w / 2;
    const int top = y - s->h / 2;
    for (int row = 0; row < s->h; ++row) {
      const auto* line = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(row) * s->pitch;
      for (int col = 0; col < s->w; ++col) Blend(left + col, top + row, c, line[col * 4 + 3] / 255.0f);
    }
    SDL_FreeSurface(s);
  }

  bool Save(const std::string& path) const { return eng::savePng(path, m_Pixels, m_W, m_H); }

 private:
  int m_W, m_H;
  std::vector<uint8_t> m_Pixels;
};

}  // namespace

bool WritePassRateChart(const std::string& path, const BalanceResults& results, const std::string& title) {
  const int w = 1000, h = 560;
  const int left = 70, right = w - 30, top = 60, bottom = h - 60;
  Canvas canvas(w, h);
  canvas.Box(0, 0, w, h, kPaper);
  canvas.Text(title, w / 2, 26, 20, kInk, Canvas::Align::Centre);
  // At least 1 for the axis. The loops over rows use results.levels instead, so a run without
  // levels reads no row.
  const int levels = std::max(results.levels, 1);
  // Level 1 lands on the left edge and the last level on the right: of 10 levels, level 4 is at 70
  // + 3/9 * 900 = 370. A single level would divide by zero and goes to the middle, 520.
  auto xOf = [&](double level) { return left + (levels > 1 ? (level - 1) / (levels - 1) : 0.5) * (right - left); };
  auto yOf = [&](double rate) { return bottom - rate * (bottom - top); };
  for (int pct = 0; pct <= 100; pct += 10) {
    const float y = static_cast<float>(yOf(pct / 100.0));
    canvas.Line(static_cast<float>(left), y, static_cast<float>(right), y, pct % 50 == 0 ? 1.5f : 1.0f, kGrid);
    canvas.Text(std::to_string(pct) + "%", left - 8, static_cast<int>(y), 13, kInk, Canvas::Align::Right);
  }
  // 30 levels are labelled 1, 3, 5 up to 29, and 50 levels 1, 6, 11 up to 46, so the last level
  // can go without a label.
  const int step = levels > 40 ? 5 : levels > 20 ? 2 : 1;
  for (int level = 1; level <= levels; level += step) {
    const float x = static_cast<float>(xOf(level));
    canvas.Line(x, static_cast<float>(bottom), x, static_cast<float>(bottom + 5), 1.0f, kInk);
    canvas.Text(std::to_string(level), static_cast<int>(x), bottom + 16, 13, kInk, Canvas::Align::Centre);
  }
  canvas.Line(static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
              static_cast<float>(bottom), 1.5f, kInk);
  canvas.Line(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
              1.5f, kInk);
  canvas.Text("level", (left + right) / 2, h - 18, 14, kInk, Canvas::Align::Centre);

  const std::vector<LevelRow> rows = LevelRows(results);
  const size_t strategies = results.strategies.size();
  for (size_t s = 0; s < strategies; ++s) {
    const Colour c = kLines[s % std::size(kLines)];
    for (int level = 1; level < results.levels; ++level) {
      // LevelRows keeps a level's strategies side by side: with three of them, level 2 of strategy
      // 1 is row 1 * 3 + 1 = 4.
      const LevelRow& a = rows[static_cast<size_t>(level - 1) * strategies + s];
      const LevelRow& b = rows[static_cast<size_t>(level) * strategies + s];
      canvas.Line(static_cast<float>(xOf(level)), static_cast<float>(yOf(a.passRate)),
                  static_cast<float>(xOf(level + 1)), static_cast<float>(yOf(b.passRate)), 2.5f, c);
    }
    // With a single level there are no segments, and these dots are the curve's only mark.
    for (int level = 1; level <= results.levels; ++level) {
      const LevelRow& a = rows[static_cast<size_t>(level - 1) * strategies + s];
      const float x = static_cast<float>(xOf(level)), y = static_cast<float>(yOf(a.passRate));
      canvas.Line(x, y, x, y, 6.0f, c);
    }
  }
  // The legend in a box of its own, bottom left.
  const int boxTop = bottom - 14 - static_cast<int>(strategies) * 22;
  // Painted after the curves, so it hides any that run beneath it. With three strategies the box
  // starts at 500 - 14 - 66 = 420.
  canvas.Box(left + 8, boxTop, left + 150, bottom - 6, kPaper);
  for (size_t s = 0; s < strategies; ++s) {
    const Colour c = kLines[s % std::size(kLines)];
    const int ly = boxTop + 16 + static_cast<int>(s) * 22;
    canvas.Line(static_cast<float>(left + 16), static_cast<float>(ly), static_cast<float>(left + 46),
                static_cast<float>(ly), 3.0f, c);
    canvas.Text(StrategyName(results.strategies[s].kind), left + 54, ly, 14, kInk);
  }
  return canvas.Save(path);
}

}  // namespace balance
