// Picture headers come from resource files: any bytes must give a clean
// yes/no and, for yes, a positive size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "eng/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  if (eng::readImageSize(data, size, w, h) && (w <= 0 || h <= 0)) std::abort();
  return 0;
}
