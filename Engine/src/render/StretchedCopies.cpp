/*
 * Makes ARGB8888 copies of picture parts on the CPU and hands them out as textures ready to draw.
 * A request is looked up by picture, part, turn and size; a miss locks source and copy, turns the
 * part if asked, stretches it, and files the result under the current frame number. nextFrame()
 * has to run before the first request, since until then the size limit is 0 and no copy with
 * pixels is kept. It also sets the budget and throws out stale copies, while the byte total is
 * kept in step with the map by get() and drop().
 */
#include "render/StretchedCopies.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "eng/base/Log.h"
#include "render/StretchWindow.h"
#include "render/UprightQuad.h"

namespace eng {
namespace {

// Frames a copy may go unused before it is dropped, and the memory all of
// them may take. A picture being scaled makes a new size every frame: a
// copy used in one frame only goes after the next.
constexpr unsigned long long kUnusedFrames = 30;
constexpr unsigned long long kUsedOnceFrames = 1;
// The floor under the budget for small targets: 320x200 pixels are 256000 bytes, twice that is
// 512000, so 6 MiB applies instead.
constexpr size_t kLeastBudgetBytes = size_t(6) << 20;

// A surface over a locked streaming texture's pixels; null when it cannot be locked.
SDL_Surface* lockAsSurface(SDL_Texture* texture) {
  int w = 0, h = 0, pitch = 0;
  void* pixels = nullptr;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
    return nullptr;
  // The surface borrows the locked memory and copies nothing, so it is valid only until the
  // texture is unlocked. The pitch comes from the lock, as rows may be wider than w * 4 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!s) SDL_UnlockTexture(texture);
  return s;
}

// Undoes lockAsSurface(). A null view means the texture was never left locked, so there is nothing
// to unlock and callers can pass it on unchecked.
void unlock(SDL_Texture* texture, SDL_Surface* view) {
  if (!view) return;
  SDL_FreeSurface(view);
  SDL_UnlockTexture(texture);
}

// A streaming texture of width x height that `fill` writes from the
// source's pixels; null (with a log line) when SDL fails.
template <typename Fill>
SDL_Texture* makeCopy(SDL_Renderer* renderer, Texture* picture, SDL_Texture* source, int width, int height, Fill fill) {
  SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!copy) {
    ENG_LOGW("StretchedCopies, %dx%d of %s: %s", width, height, picture->key().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_Surface* from = lockAsSurface(source);
  // The copy is locked only when the source could be, and `fill` runs only with both surfaces at
  // hand. Both are unlocked below before the copy is drawn or destroyed.
  SDL_Surface* to = from ? lockAsSurface(copy) : nullptr;
  const bool filled = to && fill(from, to);
  unlock(copy, to);
  unlock(source, from);
  if (!filled) {
    ENG_LOGW("StretchedCopies, cannot stretch %s: %s", picture->key().c_str(), SDL_GetError());
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  return copy;
}

// `part` of `from` mirrored or turned by `turn` into a surface of its own
// (its width and height swapped by kSwapAxes); null when SDL fails.
SDL_Surface* turnedPart(const SDL_Surface* from, const SDL_Rect& part, uint8_t turn) {
  const bool swap = (turn & detail::QuadTurn::kSwapAxes) != 0;
  const bool mirrorU = (turn & detail::QuadTurn::kMirrorU) != 0, mirrorV = (turn & detail::QuadTurn::kMirrorV) != 0;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, swap ? part.h : part.w, swap ? part.w : part.h, 32, from->format->format);
  if (!out) return nullptr;
  for (int j = 0; j < out->h; ++j) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(j) * out->pitch);
    for (int i = 0; i < out->w; ++i) {
      // Walks the target and looks up the source pixel (a, b) for each place: axes are swapped
      // first, then mirrored in the part's own directions. With a 3x2 part, swapped and mirrored
      // in U, the result is 2x3; its pixel (0, 0) reads a = 3 - 1 - 0 = 2, b = 0, the part's top
      // right corner.
      int a = swap ? j : i, b = swap ? i : j;
      if (mirrorU) a = part.w - 1 - a;
      if (mirrorV) b = part.h - 1 - b;
      row[i] = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) +
                                                  static_cast<ptrdiff_t>(part.y + b) * from->pitch +
                                                  static_cast<ptrdiff_t>(part.x + a) * 4);
    }
  }
  return out;
}

// `part` of `from` turned, then stretched over the whole of `to`.
bool turnAndStretch(SDL_Surface* from, const SDL_Rect& part, uint8_t turn, SDL_Surface* to) {
  SDL_Rect whole{0, 0, to->w, to->h};
  // Without a turn the part is read straight from the source, which spares the surface in between.
  if (turn == 0) return SDL_SoftStretchLinear(from, &part, to, &whole) == 0;
  SDL_Surface* turned = turnedPart(from, part, turn);
  if (!turned) return false;
  bool done = true;
  // Already at the right size, the turned pixels are copied unfiltered. Rows go one at a time
  // because the two surfaces may have different pitches.
  if (turned->w == to->w && turned->h == to->h) {
    for (int y = 0; y < to->h; ++y)
      std::memcpy(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch,
                  static_cast<const uint8_t*>(turned->pixels) + static_cast<ptrdiff_t>(y) * turned->pitch,
                  static_cast<size_t>(to->w) * 4);
  } else {
    done = SDL_SoftStretchLinear(turned, nullptr, to, &whole) == 0;
  }
  SDL_FreeSurface(turned);
  return done;
}

}  // namespace

// Multiplying before each xor makes the order of the fields count, so a part at (1, 2) and one at
// (2, 1) normally hash apart. Every field that operator== compares goes in.
size_t StretchedCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uint64_t>()(k.uid);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, int(k.turn)}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

// The textures belong to the renderer as well, and SDL frees them with it, so this object must go
// before the renderer does.
StretchedCopies::~StretchedCopies() {
  for (auto& [key, entry] : m_entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* StretchedCopies::get(Texture* picture, SDL_Texture* source, const SDL_Rect& part, uint8_t turn, int width,
                                  int height, bool& kept) {
  kept = true;
  // The uid stands for the picture rather than its address, which a later picture could be given
  // again after this one dies.
  const Key key{picture->uid(), part.x, part.y, part.w, part.h, width, height, turn};
  if (auto it = m_entries.find(key); it != m_entries.end()) {
    // Set only when the last use was in another frame: drawing a copy five times within one frame
    // does not earn it the longer stay. It must be read before lastUsed is overwritten.
    it->second.reused |= it->second.lastUsed != m_frame;
    it->second.lastUsed = m_frame;
    return it->second.texture;
  }
  SDL_Texture* copy = makeCopy(m_renderer, picture, source, width, height, [&](SDL_Surface* from, SDL_Surface* to) {
    return turnAndStretch(from, part, turn, to);
  });
  if (!copy) return nullptr;
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Tested against the limit set by nextFrame(). A copy over it never enters the map or the byte
  // count, so only the caller can destroy it.
  if (bytes > m_largestKept) {
    kept = false;
    return copy;
  }
  // Room is made before the new entry is counted, which is why its bytes are passed along.
  makeRoom(bytes);
  Entry e;
  // A weak reference, so a cached copy does not keep its picture alive; nextFrame() sees when it
  // has expired.
  e.picture.reset(picture);
  e.texture = copy;
  e.lastUsed = m_frame;
  e.bytes = bytes;
  m_bytes += e.bytes;
  m_entries.emplace(key, std::move(e));
  return copy;
}

// The same test as in get(), so a caller can choose window() before a large copy is made.
bool StretchedCopies::keeps(int width, int height) const {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4 <= m_largestKept;
}

SDL_Texture* StretchedCopies::window(Texture* picture, SDL_Texture* source, const SDL_Rect& part, uint8_t turn,
                                     int width, int height, const SDL_Rect& window) {
  return makeCopy(m_renderer, picture, source, window.w, window.h, [&](SDL_Surface* from, SDL_Surface* to) {
    if (turn == 0) {
      stretchWindow(from, part, width, height, window, to);
      return true;
    }
    SDL_Surface* turned = turnedPart(from, part, turn);
    if (!turned) return false;
    // The turned surface holds nothing but the part, so sampling starts at its origin instead of
    // at part.x, part.y.
    stretchWindow(turned, {0, 0, turned->w, turned->h}, width, height, window, to);
    SDL_FreeSurface(turned);
    return true;
  });
}

// Every removal of a single entry goes through here, so that texture, byte count and map change
// together. `it` is invalid afterwards.
void StretchedCopies::drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  SDL_DestroyTexture(it->second.texture);
  m_bytes -= it->second.bytes;
  m_entries.erase(it);
}

void StretchedCopies::makeRoom(size_t bytes) {
  if (m_bytes + bytes <= m_budget) return;
  std::vector<std::pair<unsigned long long, Key>> byAge;
  // Copies used in this frame are passed over because their textures may still be waiting to be
  // drawn; if they alone fill the budget, the total goes over it for now. Keys are copied out
  // since drop() erases from the map.
  for (const auto& [key, entry] : m_entries)
    if (entry.lastUsed != m_frame) byAge.emplace_back(entry.lastUsed, key);
  std::sort(byAge.begin(), byAge.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  for (const auto& [used, key] : byAge) {
    if (m_bytes + bytes <= m_budget) break;
    drop(m_entries.find(key));
  }
}

void StretchedCopies::nextFrame(size_t targetPixels) {
  ++m_frame;
  m_largestKept = targetPixels * 4;
  m_budget = std::max(kLeastBudgetBytes, 2 * m_largestKept);
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    // Taken before drop(), which invalidates only the iterator of the entry it erases.
    auto next = std::next(it);
    const unsigned long long unused = m_frame - it->second.lastUsed;
    // A copy made in frame 5 and not used again has unused = 1 in frame 6 and stays; in frame 7 it
    // is 2, more than kUsedOnceFrames, and it goes. A reused one lasts until unused reaches 31.
    if (it->second.picture.expired() || unused > (it->second.reused ? kUnusedFrames : kUsedOnceFrames)) drop(it);
    it = next;
  }
  // The budget may have shrunk with the target. No entry carries the new frame number yet, so all
  // of them can be dropped to get back within it.
  makeRoom(0);
}

}  // namespace eng
