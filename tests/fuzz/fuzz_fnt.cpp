// Feeds arbitrary bytes to the BMFont text reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/base/Log.h"
#include "eng/ui/BitmapFontData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setLogLevel(eng::LogLevel::Off), true);
  (void)quiet;
  auto font = eng::BitmapFontData::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!font) return 0;
  // Being volatile, the sum keeps the compiler from dropping the reads below as unused.
  volatile int sum = 0;
  // The id after a glyph's own need not be in the font, so kerning is also asked about unlisted
  // pairs.
  for (const auto& [id, g] : font->glyphs) sum = sum + g.xadvance + font->kerning(id, id + 1);
  for (const auto& p : font->pageFiles) sum = sum + int(p.size());
  return 0;
}
