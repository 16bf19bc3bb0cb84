/*
 * Works out the window's rectangle, minimum size and state from the desktop's usable areas and
 * scale. thisDesktop() gathers those from SDL; the other functions compute from what they are
 * passed. choosePlacement() prefers the kept window and falls back to the fitted one, while
 * exactPlacement() centres a requested size without shrinking it.
 */
#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// Room kept free around the first window, in points: the title bar and the
// frame above and below, panels the usable area does not leave out.
constexpr int kMarginHeight = 64;
constexpr int kMarginWidth = 32;

// Touching an edge counts as inside. A frame spread over two displays is inside neither.
bool inside(const SDL_Rect& r, const SDL_Rect& area) {
  return r.w > 0 && r.h > 0 && r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w &&
         r.y + r.h <= area.y + area.h;
}

}  // namespace

int desktopScale(const char* gdkScale, float dpi, int displayHeight) {
  if (gdkScale && *gdkScale) {
    char* end = nullptr;
    const long n = std::strtol(gdkScale, &end, 10);
    // The whole text must be a number: "2" gives 2, while "1.5" or "9" falls through to the dpi
    // rule.
    if (*end == '\0' && n >= 1 && n <= 8) return static_cast<int>(n);
  }
  return dpi >= 192.0f && displayHeight >= 1200 ? 2 : 1;
}

// For a 720x1280 design at scale 1 on a 1920x1080 area at 0,0, the room is 1888x1016. The height
// is the least of 1280, 1016 and 3356, so 1016; the width is 1016 * 720 / 1280 = 571, and the
// corner lands at 674,32.
WindowPlacement fittedPlacement(const SDL_Rect& usable, SDL_Point design, SDL_Point minimum, int scale) {
  scale = std::max(scale, 1);
  const int roomW = usable.w - kMarginWidth * scale, roomH = usable.h - kMarginHeight * scale;
  // The tallest 9:16 (the design's shape) that fits the room, no taller than
  // the design scaled.
  int h = std::min({design.y * scale, roomH, roomW * design.y / std::max(design.x, 1)});
  // An area smaller than the margins gives a negative room; the size still stays at least 1.
  h = std::max(h, 1);
  const int w = std::max(h * design.x / std::max(design.y, 1), 1);
  WindowPlacement p;
  p.rect = {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
  // Capped at the fitted size, so the minimum does not exceed the window itself.
  p.minimumWidth = std::min(minimum.x * scale, w);
  p.minimumHeight = std::min(minimum.y * scale, h);
  return p;
}

bool fitsADisplay(const KeptWindow& kept, const std::vector<SDL_Rect>& usableAreas) {
  const SDL_Rect frame = kept.frame();
  return std::any_of(usableAreas.begin(), usableAreas.end(), [&](const SDL_Rect& a) { return inside(frame, a); });
}

namespace {

SDL_Rect firstArea(const Desktop& d, SDL_Point design) {
  // With no display known, an area of the scaled design size at 0,0 stands in.
  return d.usableAreas.empty() ? SDL_Rect{0, 0, design.x * d.scale, design.y * d.scale} : d.usableAreas[0];
}

}  // namespace

WindowPlacement choosePlacement(const std::optional<KeptWindow>& kept, const Desktop& desktop, SDL_Point design,
                                SDL_Point minimum) {
  const WindowPlacement fitted = fittedPlacement(firstArea(desktop, design), design, minimum, desktop.scale);
  if (!kept || !fitsADisplay(*kept, desktop.usableAreas)) return fitted;
  WindowPlacement p;
  p.rect = {kept->x, kept->y, kept->width, kept->height};
  // The fitted minimum may exceed a kept window that was smaller, so it is capped again.
  p.minimumWidth = std::min(fitted.minimumWidth, kept->width);
  p.minimumHeight = std::min(fitted.minimumHeight, kept->height);
  p.state = kept->state;
  return p;
}

WindowPlacement exactPlacement(const Desktop& desktop, SDL_Point size, SDL_Point minimum) {
  const int scale = std::max(desktop.scale, 1);
  const SDL_Rect area = firstArea(desktop, size);
  WindowPlacement p;
  p.rect.w = size.x * scale;
  p.rect.h = size.y * scale;
  // A size larger than the area goes negative here and hangs over both sides equally: 1280 rows on
  // 1080 start 100 above the area.
  p.rect.x = area.x + (area.w - p.rect.w) / 2;
  p.rect.y = area.y + (area.h - p.rect.h) / 2;
  p.minimumWidth = std::min(minimum.x * scale, p.rect.w);
  p.minimumHeight = std::min(minimum.y * scale, p.rect.h);
  return p;
}

Desktop thisDesktop() {
  Desktop d;
  // SDL reports failure as a negative count, which runs the loop zero times and leaves the list
  // empty.
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) d.usableAreas.push_back(r);
  }
  // Where SDL does not scale windows itself, the desktop's factor is the program's to apply.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = 0;
    SDL_Rect bounds{};
    // If this fails the height stays 0, below the 1200 rows the dpi rule needs, so GDK_SCALE alone
    // can raise the scale.
    SDL_GetDisplayBounds(0, &bounds);
    d.scale = desktopScale(SDL_getenv("GDK_SCALE"), dpi, bounds.h);
  }
  return d;
}

}  // namespace host
