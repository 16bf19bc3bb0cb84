// Redraws only what changed: a frame is recorded as a draw list, compared
// with the last one, and handed on to the target as the regions that
// changed, or whole, or not at all.
//
// Index, in file order:
//   the recorded frame     Frame::reset, Frame::findFirstShown (the topmost
//                          opaque cover), prepareHidden
//   recording              beginFrame, drawTriangles, pushClip, popClip
//   comparing              coversWindow, sameDraw, markBox, pixelsOf,
//                          markDamaged, findDamage, collectRegions
//   handing on             replay, handOnWhole, handOnWholeOverUnderlay,
//                          replayFrom, handOnRegions
//   the underlay           underlayToKeep, notePrefix (how many leading draws
//                          stay drawn)
//   the frame's end        endFrame: which of the above a frame takes
#include "eng/render/DamageRenderer.h"

#include <algorithm>
#include <cstring>

#include "eng/base/Log.h"
#include "eng/render/Texture.h"

namespace eng {
namespace {

// The fewest leading draws worth keeping drawn in an underlay, and the share
// of the picture a frame must repaint for one to be made then.
constexpr size_t kFewestUnderlayDraws = 3;
constexpr double kUnderlayShare = 0.15;
// How far the comparison looks ahead for a draw that was added or removed
// before giving a pair up as changed.
constexpr size_t kLookAhead = 8;
// Above this share of the picture a whole frame is cheaper than regions.
constexpr double kWholeFrameShare = 0.6;
// More regions than this are not worth their repeated walks of the list.
constexpr size_t kMostRegions = 48;

Rect intersectRects(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect boundsOf(const Vertex* v, const int* indices, int count) {
  const Vertex& first = v[indices ? indices[0] : 0];
  float x0 = first.pos.x, x1 = x0, y0 = first.pos.y, y1 = y0;
  for (int i = 1; i < count; ++i) {
    const Vec2& p = v[indices ? indices[i] : i].pos;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool sameBytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

}  // namespace

void DamageRenderer::Frame::reset() {
  draws.clear();
  vertices.clear();
  indices.clear();
  covers.clear();
  firstShown = 0;
}

// The topmost cover whose picture is opaque. Its pixels are produced now if
// they were not yet (it is about to be drawn anyway), so the pictures under
// it need not be.
void DamageRenderer::Frame::findFirstShown() {
  for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
    Texture* t = draws[*it].texture;
    if (t && !t->isKnownOpaque() && !t->hasBeenDecoded()) t->surface();
    if (!t || t->isKnownOpaque()) {
      firstShown = *it;
      return;
    }
  }
}

// Hidden pictures reach the target one a frame, so that what a cover
// hides now (the menu under a loading screen) is ready when it shows.
void DamageRenderer::prepareHidden(const Frame& f) {
  for (size_t i = 0; i < f.firstShown; ++i)
    if (f.draws[i].texture && m_target.prepare(f.draws[i].texture)) return;
}

void DamageRenderer::beginFrame(Size windowSize, Color4B clearColor) {
  m_drawCalls = 0;
  m_current.reset();
  m_current.size = windowSize;
  m_current.clear = clearColor;
  m_clipStack.clear();
}

void DamageRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                   int indexCount, BlendMode blend) {
  if (triangleCount(vertexCount, indices, indexCount) <= 0 || !vertices) return;
  ++m_drawCalls;
  Draw d;
  d.texture = texture;
  d.textureUid = texture ? texture->uid() : 0;
  d.blend = blend;
  d.firstVertex = static_cast<int>(m_current.vertices.size());
  d.vertexCount = vertexCount;
  m_current.vertices.insert(m_current.vertices.end(), vertices, vertices + vertexCount);
  if (indices) {
    d.firstIndex = static_cast<int>(m_current.indices.size());
    d.indexCount = indexCount;
    m_current.indices.insert(m_current.indices.end(), indices, indices + indexCount);
  }
  d.clipped = !m_clipStack.empty();
  if (d.clipped) d.clip = m_clipStack.back();
  d.bounds = boundsOf(vertices, indices, indices ? indexCount : vertexCount);
  m_current.draws.push_back(d);
  if (coversWindow(m_current.draws.back(), m_current)) m_current.covers.push_back(m_current.draws.size() - 1);
}

void DamageRenderer::pushClip(const Rect& windowRect) {
  m_clipStack.push_back(m_clipStack.empty() ? windowRect : intersectRects(m_clipStack.back(), windowRect));
}

void DamageRenderer::popClip() {
  ENG_ASSERT(!m_clipStack.empty(), "popClip without a pushClip: pop only the clips you pushed");
  if (!m_clipStack.empty()) m_clipStack.pop_back();
}

// One quad with straight edges over the whole window at full opacity: it
// hides all drawn before it when its picture has no transparent pixel.
bool DamageRenderer::coversWindow(const Draw& d, const Frame& f) const {
  if (d.blend != BlendMode::Alpha || d.vertexCount != 4) return false;
  const Vertex* v = f.vertices.data() + d.firstVertex;
  for (int i = 0; i < 4; ++i)
    if (v[i].color.a != 255) return false;
  // Every corner on the bounding box's edges makes the quad an upright rectangle.
  for (int i = 0; i < 4; ++i) {
    const bool onX = v[i].pos.x == d.bounds.minX() || v[i].pos.x == d.bounds.maxX();
    const bool onY = v[i].pos.y == d.bounds.minY() || v[i].pos.y == d.bounds.maxY();
    if (!onX || !onY) return false;
  }
  const Rect window(0, 0, f.size.width, f.size.height);
  if (d.clipped &&
      !(d.clip.minX() <= 0 && d.clip.minY() <= 0 && d.clip.maxX() >= window.maxX() && d.clip.maxY() >= window.maxY()))
    return false;
  return d.bounds.minX() <= 0 && d.bounds.minY() <= 0 && d.bounds.maxX() >= window.maxX() &&
         d.bounds.maxY() >= window.maxY();
}

bool DamageRenderer::sameDraw(const Draw& a, const Frame& fa, const Draw& b, const Frame& fb) const {
  if (a.textureUid != b.textureUid || a.blend != b.blend || a.vertexCount != b.vertexCount ||
      a.indexCount != b.indexCount || a.clipped != b.clipped || (a.clipped && !(a.clip == b.clip)))
    return false;
  return sameBytes(fa.vertices.data() + a.firstVertex, fb.vertices.data() + b.firstVertex,
                   sizeof(Vertex) * static_cast<size_t>(a.vertexCount)) &&
         sameBytes(fa.indices.data() + a.firstIndex, fb.indices.data() + b.firstIndex,
                   sizeof(int) * static_cast<size_t>(a.indexCount));
}

void DamageRenderer::markBox(const PixelBox& box) {
  const PixelBox b = box.intersect(m_picture);
  if (b.empty()) return;
  m_anyDamage = true;
  const int c0 = (b.x - m_picture.x) / kTile, c1 = (b.right() - 1 - m_picture.x) / kTile;
  const int r0 = (b.y - m_picture.y) / kTile, r1 = (b.bottom() - 1 - m_picture.y) / kTile;
  for (int r = r0; r <= r1; ++r)
    std::fill(m_tiles.begin() + r * m_columns + c0, m_tiles.begin() + r * m_columns + c1 + 1, uint8_t(1));
}

// Clip and drawing both rounded outwards: a box that holds every pixel the
// draw may touch.
PixelBox DamageRenderer::pixelsOf(const Draw& d, const Frame& f, const Rect& part) const {
  const PixelBox box = m_target.pixelsCovering(f.size, part);
  return d.clipped ? box.intersect(m_target.pixelsCovering(f.size, d.clip)) : box;
}

// A draw of many quads (particles, a tile layer) marks each pair of
// triangles by itself, so scattered sparks do not damage the box around them all.
void DamageRenderer::markDamaged(const Draw& d, const Frame& f) {
  const Vertex* v = f.vertices.data() + d.firstVertex;
  const int* idx = d.indexCount ? f.indices.data() + d.firstIndex : nullptr;
  const int count = idx ? d.indexCount : d.vertexCount;
  if (count <= 6) {
    markBox(pixelsOf(d, f, d.bounds));
    return;
  }
  for (int i = 0; i < count; i += 6) {
    const int n = std::min(6, count - i);
    markBox(pixelsOf(d, f, idx ? boundsOf(v, idx + i, n) : boundsOf(v + i, nullptr, n)));
  }
}

bool DamageRenderer::findDamage() {
  const Frame& cur = m_current;
  const Frame& old = m_previous;
  m_anyDamage = false;
  std::fill(m_tiles.begin(), m_tiles.end(), uint8_t(0));
  size_t a = cur.firstShown, aEnd = cur.draws.size();
  size_t b = old.firstShown, bEnd = old.draws.size();
  while (a < aEnd && b < bEnd && sameDraw(cur.draws[a], cur, old.draws[b], old)) ++a, ++b;
  m_commonPrefix = a - cur.firstShown;
  while (a < aEnd && b < bEnd && sameDraw(cur.draws[aEnd - 1], cur, old.draws[bEnd - 1], old)) --aEnd, --bEnd;
  bool differs = a < aEnd || b < bEnd;
  const bool locate = m_target.keepsPixels();
  if (!differs || !locate) return differs;
  // An order-keeping matching of what is left: a draw added or removed is
  // stepped over, a draw that moved counts as one gone and one come.
  while (a < aEnd && b < bEnd) {
    if (sameDraw(cur.draws[a], cur, old.draws[b], old)) {
      ++a, ++b;
      continue;
    }
    size_t skipOld = 0, skipNew = 0;
    for (size_t k = 1; k <= kLookAhead && !skipOld && b + k < bEnd; ++k)
      if (sameDraw(cur.draws[a], cur, old.draws[b + k], old)) skipOld = k;
    for (size_t k = 1; k <= kLookAhead && !skipNew && a + k < aEnd; ++k)
      if (sameDraw(cur.draws[a + k], cur, old.draws[b], old)) skipNew = k;
    if (skipOld && (!skipNew || skipOld <= skipNew)) {
      for (size_t k = 0; k < skipOld; ++k) markDamaged(old.draws[b + k], old);
      b += skipOld;
    } else if (skipNew) {
      for (size_t k = 0; k < skipNew; ++k) markDamaged(cur.draws[a + k], cur);
      a += skipNew;
    } else {
      markDamaged(cur.draws[a++], cur);
      markDamaged(old.draws[b++], old);
    }
  }
  for (; a < aEnd; ++a) markDamaged(cur.draws[a], cur);
  for (; b < bEnd; ++b) markDamaged(old.draws[b], old);
  return m_anyDamage;
}

// Damaged tiles become rectangles: a run along a row, grown downwards while
// the rows below have the same run.
void DamageRenderer::collectRegions() {
  m_regions.clear();
  for (int r = 0; r < m_rows; ++r) {
    for (int c = 0; c < m_columns; ++c) {
      if (m_tiles[r * m_columns + c] != 1) continue;
      int c1 = c;
      while (c1 + 1 < m_columns && m_tiles[r * m_columns + c1 + 1] == 1) ++c1;
      int r1 = r;
      auto runBelow = [&](int row) {
        for (int k = c; k <= c1; ++k)
          if (m_tiles[row * m_columns + k] != 1) return false;
        return true;
      };
      while (r1 + 1 < m_rows && runBelow(r1 + 1)) ++r1;
      for (int rr = r; rr <= r1; ++rr)
        std::fill(m_tiles.begin() + rr * m_columns + c, m_tiles.begin() + rr * m_columns + c1 + 1, uint8_t(2));
      const PixelBox box{m_picture.x + c * kTile, m_picture.y + r * kTile, (c1 - c + 1) * kTile, (r1 - r + 1) * kTile};
      m_regions.push_back(box.intersect(m_picture));
    }
  }
}

void DamageRenderer::replay(const Frame& f, const Draw& d) {
  if (d.clipped != m_replayClipped || (d.clipped && !(d.clip == m_replayClip))) {
    if (m_replayClipped) m_target.popClip();
    if (d.clipped) m_target.pushClip(d.clip);
    m_replayClipped = d.clipped;
    m_replayClip = d.clip;
  }
  m_target.drawTriangles(d.texture, f.vertices.data() + d.firstVertex, d.vertexCount,
                         d.indexCount ? f.indices.data() + d.firstIndex : nullptr, d.indexCount, d.blend);
}

// A whole frame may leave the leading draws it shares with the last frame
// behind as an underlay: the regions of later frames that share them start
// from a copy of it, which gives the same pixels as drawing them again.
void DamageRenderer::handOnWhole(const Frame& f, size_t underlay) {
  m_regions.clear();
  m_target.beginFrame(f.size, f.clear);
  m_underlayDraws = 0;
  replayFrom(f, f.firstShown, underlay);
  m_target.endFrame();
}

// A whole frame over an underlay that still lies under it: the picture
// starts from the underlay's pixels, as a region does, and only the draws
// above it are drawn again.
void DamageRenderer::handOnWholeOverUnderlay(const Frame& f, size_t underlay) {
  m_regions.clear();
  m_target.beginKeptFrame(f.size, f.clear);
  m_target.repaintRegionFromUnderlay(m_picture);
  const size_t kept = m_underlayDraws;
  replayFrom(f, f.firstShown + kept, underlay > kept ? underlay : 0);
  if (m_underlayDraws == 0) m_underlayDraws = kept;  // no deeper one was made: the old one stays
  m_wholePicture.assign(1, m_picture);
  m_target.endKeptFrame(m_wholePicture);
  ++m_wholeOverUnderlay;
}

// Draws f's draws from `first` on; a non-zero `underlay` has the target keep
// what the first `underlay` shown draws made as the new underlay.
void DamageRenderer::replayFrom(const Frame& f, size_t first, size_t underlay) {
  m_replayClipped = false;
  if (underlay > 0) m_underlayDraws = 0;
  for (size_t i = first; i < f.draws.size(); ++i) {
    if (underlay > 0 && i == f.firstShown + underlay && m_target.keepUnderlay()) m_underlayDraws = underlay;
    replay(f, f.draws[i]);
  }
  if (m_replayClipped) m_target.popClip();
  m_replayClipped = false;
}

void DamageRenderer::handOnRegions(Frame& f) {
  for (size_t i = f.firstShown; i < f.draws.size(); ++i) {
    Draw& d = f.draws[i];
    d.pixels = pixelsOf(d, f, d.bounds);
  }
  m_target.beginKeptFrame(f.size, f.clear);
  const size_t first = f.firstShown + m_underlayDraws;
  for (const PixelBox& region : m_regions) {
    if (m_underlayDraws > 0) m_target.repaintRegionFromUnderlay(region);
    else m_target.repaintRegion(region);
    m_replayClipped = false;
    for (size_t i = first; i < f.draws.size(); ++i)
      if (!f.draws[i].pixels.intersect(region).empty()) replay(f, f.draws[i]);
    if (m_replayClipped) m_target.popClip();
    m_replayClipped = false;
  }
  m_target.endKeptFrame(m_regions);
}

// The leading draws a whole frame should leave as an underlay: those shared
// with the last frame, but no more than the recent frames have shared, so
// that a draw that changes every few frames (a candy settling) does not
// undo the underlay each time it does. 0: none worth keeping.
size_t DamageRenderer::underlayToKeep() const {
  if (m_commonPrefix < kFewestUnderlayDraws) return 0;
  const size_t recent = *std::min_element(m_recentPrefixes.begin(), m_recentPrefixes.end());
  return recent >= kFewestUnderlayDraws ? std::min(recent, m_commonPrefix) : m_commonPrefix;
}

void DamageRenderer::notePrefix(size_t prefix) {
  m_recentPrefixes[m_nextRecent] = prefix;
  m_nextRecent = (m_nextRecent + 1) % m_recentPrefixes.size();
}

void DamageRenderer::endFrame() {
  ENG_ASSERT(m_clipStack.empty(), "a pushClip has no popClip in this frame: pop every clip before endFrame()");
  m_clipStack.clear();
  Frame& f = m_current;
  f.findFirstShown();
  const bool sameWindow = f.size == m_previous.size && f.clear == m_previous.clear;
  bool whole = m_force || !sameWindow || !m_target.keepsPixels();
  if (m_target.keepsPixels()) {
    const PixelBox picture = m_target.pictureBox(f.size);
    if (!(picture == m_picture)) {
      m_picture = picture;
      m_columns = (picture.w + kTile - 1) / kTile;
      m_rows = (picture.h + kTile - 1) / kTile;
      m_tiles.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0);
      whole = true;
    }
  }
  m_skipped = false;
  m_commonPrefix = 0;
  size_t underlay = 0;  // leading draws a whole frame leaves behind
  bool overUnderlay = false;
  if (!m_force && sameWindow && !findDamage()) {
    m_skipped = true;
  } else if (!whole) {
    if (m_commonPrefix < m_underlayDraws) m_underlayDraws = 0;  // the underlay no longer lies under
    collectRegions();
    long long area = 0;
    for (const PixelBox& r : m_regions) area += static_cast<long long>(r.w) * r.h;
    const double share = static_cast<double>(area) / (static_cast<double>(m_picture.w) * m_picture.h);
    whole = m_regions.size() > kMostRegions || share > kWholeFrameShare;
    // Much to repaint and no underlay for it, or one that lies deeper now:
    // one whole frame makes one.
    const size_t wanted = underlayToKeep();
    if (wanted > m_underlayDraws && share > kUnderlayShare) whole = true;
    if (whole) {
      overUnderlay = m_underlayDraws > 0;
      underlay = wanted;
      // An underlay that still lies under is replaced only by a deeper one.
      if (overUnderlay && underlay <= m_underlayDraws) underlay = 0;
    }
  }
  notePrefix(m_commonPrefix);
  if (m_skipped) {
    // The same picture: whatever underlay there is still lies under it.
  } else if (overUnderlay) {
    handOnWholeOverUnderlay(f, underlay);
    ++m_handedOn;
  } else if (whole) {
    handOnWhole(f, underlay);
    ++m_handedOn;
  } else {
    handOnRegions(f);
    ++m_handedOn;
  }
  m_force = false;
  if (m_handedOn > 0) prepareHidden(f);
  // This frame is the next one's reference; the old storage is reused.
  std::swap(m_current, m_previous);
  for (Draw& d : m_previous.draws) d.texture = nullptr;  // not valid past this frame
}

}  // namespace eng
