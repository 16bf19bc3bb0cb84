#include "platform/ResourceLimits.h"

#include <strings.h>

namespace eng {
namespace {

constexpr uint64_t kMiB = 1024 * 1024;

// Pictures: a 4096 x 4096 PNG of noise is about 64 MiB. Sounds: minutes of
// music. Fonts: a Chinese font with every weight. Everything else (tables,
// layouts, maps, scripts, particle files) is text or JSON written by hand.
constexpr ResourceKind kPicture{"picture", 64 * kMiB};
constexpr ResourceKind kSound{"sound", 64 * kMiB};
constexpr ResourceKind kFont{"font", 64 * kMiB};
constexpr ResourceKind kData{"data file", 16 * kMiB};

struct Extension {
  const char* text;
  const ResourceKind* kind;
};
constexpr Extension kExtensions[] = {
    {".png", &kPicture}, {".jpg", &kPicture},  {".jpeg", &kPicture}, {".bmp", &kPicture}, {".gif", &kPicture},
    {".tga", &kPicture}, {".webp", &kPicture}, {".mp3", &kSound},    {".ogg", &kSound},   {".wav", &kSound},
    {".ttf", &kFont},    {".ttc", &kFont},     {".otf", &kFont},
};

}  // namespace

const ResourceKind& resourceKindOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return kData;
  const char* extension = name.c_str() + dot;
  for (const Extension& e : kExtensions)
    if (strcasecmp(extension, e.text) == 0) return *e.kind;
  return kData;
}

}  // namespace eng
