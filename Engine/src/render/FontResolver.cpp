/*
 * Turns a name, either a font file or a family, into the face to draw with, and remembers the
 * answer. A request passes two caches: one by the name as asked, good for one search-path
 * generation, and one by the place the name leads to. Only a miss in both opens the game's own
 * file or asks the platform matcher, which is created on first need and kept until clear().
 */
#include "eng/render/FontResolver.h"

#include <algorithm>
#include <cctype>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"
#include "render/FontMatcher.h"

namespace eng {
namespace {

// The comparison ignores case, so "A.TTF" counts. A bare ".ttf" passes too and leaves an empty
// family name.
bool hasFontExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// "fonts/Marker Felt.ttf" -> "Marker Felt"
std::string stemOf(const std::string& fileName) {
  // Call this only after hasFontExtension() said yes: the last four characters are then a dot and
  // letters, so base holds at least four and the subtraction cannot wrap.
  size_t slash = fileName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  return base.substr(0, base.size() - 4);
}

}  // namespace

void FontResolver::loadConfigurationAhead() { prepareFontMatcherAhead(); }

FontResolver& FontResolver::instance() { return context().fontResolver(); }

FontResolver::FontResolver() = default;
FontResolver::~FontResolver() { clear(); }

void FontResolver::clear() {
  m_cache.clear();
  m_byName.clear();
  // Dropping the matcher also drops what it loaded; the next uncached look-up builds a new one.
  m_matcher.reset();
}

FontFace FontResolver::resolve(const std::string& name) {
  // A name asked again under the same search paths leads where it led: no
  // look-up at all (a missing font file would cost one in every folder).
  const unsigned generation = FileUtils::instance().generation();
  if (auto known = m_byName.find(name); known != m_byName.end() && known->second.generation == generation)
    return known->second.face;
  // File names are cached by where they lead now, so changed search paths count.
  std::string key = hasFontExtension(name) ? FileUtils::instance().fullPathForFilename(name) : name;
  // Two names leading to the same path share one face here, and an entry outlives a generation
  // change because its key is already the resolved place.
  auto it = m_cache.find(key);
  if (it != m_cache.end()) {
    m_byName[name] = {it->second, generation};
    return it->second;
  }
  FontFace face = resolveUncached(name);
  if (!face.valid()) {
    ENG_LOGE("FontResolver::resolve, no font file for \"%s\"", name.c_str());
  } else if (!face.coversChinese) {
    ENG_LOGW("FontResolver::resolve, \"%s\" -> %s does not cover Chinese", name.c_str(), face.file.c_str());
  }
  // Failures are stored as well, so a missing font is searched for and logged once, not at every
  // request.
  m_cache.emplace(key, face);
  m_byName[name] = {face, generation};
  return face;
}

FontFace FontResolver::resolveUncached(const std::string& name) {
  FontFace own;
  std::string family = name;
  if (hasFontExtension(name)) {
    const FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(name);
    if (files.isFileExist(path)) {
      own = FontLibrary::instance().query(path);
      // A file that opens without covering Chinese is not dropped: it goes to the matcher as
      // `own`, to be used if no Chinese face turns up.
      if (own.coversChinese) return own;
    }
    family = stemOf(name);
  }
  if (!m_matcher) m_matcher = makeFontMatcher();
  return m_matcher->find(family, own);
}

}  // namespace eng
