#pragma once
// Parts of pictures stretched to the size they are drawn at, and mirrored
// or turned by quarters as a tile map's flips ask (see QuadTurn in
// UprightQuad.h), for SDL's software renderer: copied pixel for pixel, a stretched picture gives the
// same pixels however a clip cuts it, where a stretch clipped by SDL starts
// its sampling afresh at the clip's edge. Copies that were not used for a
// while, or whose picture died, are dropped, and all of them stay under a
// budget of memory.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "eng/base/Ref.h"
#include "eng/render/Texture.h"

namespace eng {

class StretchedCopies {
 public:
  explicit StretchedCopies(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~StretchedCopies();
  StretchedCopies(const StretchedCopies&) = delete;
  StretchedCopies& operator=(const StretchedCopies&) = delete;

  // `part` of `source` (a streaming ARGB8888 texture holding `picture`'s
  // pixels) turned by `turn` (QuadTurn bits), then stretched to width x
  // height; null when SDL fails. A copy too
  // large to keep (a banner zooming in from ten times its size, larger than
  // the target) is not
  // kept: `kept` says false and the caller destroys it once drawn.
  SDL_Texture* get(Texture* picture, SDL_Texture* source, const SDL_Rect& part, uint8_t turn, int width, int height,
                   bool& kept);
  // Whether a copy of width x height would be kept.
  bool keeps(int width, int height) const;
  // Only `window` (in the stretched picture's pixels) of what get() would
  // make, as a texture of its own for the caller to destroy once drawn;
  // null when SDL fails. For copies too large to keep: what a clip hides of
  // them is never made.
  SDL_Texture* window(Texture* picture, SDL_Texture* source, const SDL_Rect& part, uint8_t turn, int width, int height,
                      const SDL_Rect& window);
  // A new frame on a target of `targetPixels` pixels: drops what was not
  // used in the last frames or has no picture. A copy larger than the
  // target cannot show whole and is not kept; all kept copies stay within
  // twice the target's size, or a few MiB.
  void nextFrame(size_t targetPixels);
  size_t count() const { return m_entries.size(); }

 private:
  struct Key {
    uint64_t uid;
    int x, y, w, h, width, height;
    uint8_t turn;
    bool operator==(const Key& o) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    WeakRef<Texture> picture;
    SDL_Texture* texture = nullptr;
    unsigned long long lastUsed = 0;
    bool reused = false;  // used in more than one frame
    size_t bytes = 0;
  };
  void drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);
  // Drops the copies used longest ago, none of this frame's, until `bytes`
  // more fit the budget.
  void makeRoom(size_t bytes);

  SDL_Renderer* m_renderer;
  size_t m_largestKept = 0, m_budget = 0;
  std::unordered_map<Key, Entry, KeyHash> m_entries;
  unsigned long long m_frame = 0;
  size_t m_bytes = 0;
};

}  // namespace eng
