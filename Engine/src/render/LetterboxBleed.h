#pragma once
// Fills the letterbox bars around a picture with the picture's own edge:
// each row of a side bar (each column of a top or bottom bar) takes the
// colour of the picture's outermost pixel there, softened along the edge so
// that small things passing the edge do not streak the bars. Works on the
// finished frame in the target, before it is presented.
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class LetterboxBleed {
 public:
  LetterboxBleed() = default;
  LetterboxBleed(const LetterboxBleed&) = delete;
  LetterboxBleed& operator=(const LetterboxBleed&) = delete;
  ~LetterboxBleed();

  // The picture covers the pixels (x, y, w, h) of a target of outW x outH.
  void fill(SDL_Renderer* renderer, int x, int y, int w, int h, int outW, int outH);

 private:
  struct Strip {
    SDL_Texture* texture = nullptr;
    int length = 0;
  };
  // Reads the line of `length` pixels at (x, y) going along x or y, softens
  // it and puts it into `strip`; false when the target cannot be read.
  bool readEdge(SDL_Renderer* renderer, int x, int y, int length, bool vertical, Strip& strip);
  void release();

  SDL_Renderer* m_renderer = nullptr;  // the one the strips belong to
  Strip m_first, m_second;
  std::vector<uint8_t> m_line, m_soft;
};

}  // namespace eng
