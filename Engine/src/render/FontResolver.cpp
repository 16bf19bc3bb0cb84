/*
 * Turns a font name, either a file name or a family name, into a font file and face, preferring
 * one that covers Chinese. resolve() answers from two caches and otherwise goes through
 * resolveUncached(), which tries the project's own file and then asks fontconfig through
 * matchFamily(). The fontconfig configuration is loaded on first use, or taken from a background
 * load if loadConfigurationAhead() was called earlier.
 */
#include "eng/render/FontResolver.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <future>
#include <mutex>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {
namespace {

constexpr const char* kChinese = "zh-cn";

// Looks at the last four characters only, ignoring case, so "A.TTF" counts as a file name.
bool hasFontExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}

// "fonts/Marker Felt.ttf" -> "Marker Felt"
std::string stemOf(const std::string& fileName) {
  size_t slash = fileName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  // Cuts four characters for the extension, so the name must have passed hasFontExtension() first.
  return base.substr(0, base.size() - 4);
}

bool patternCoversChinese(FcPattern* p) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
  // Only an exact match counts: for a font that has Chinese for another territory alone,
  // fontconfig answers FcLangDifferentTerritory, which is refused here.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(kChinese)) == FcLangEqual;
}

FontFace faceOf(FcPattern* p) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return face;
  // The string belongs to the pattern, so it is copied here before the caller destroys the
  // pattern.
  face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  face.coversChinese = patternCoversChinese(p);
  return face;
}

// A font file of the project's own: asks FreeType (through fontconfig) what it covers.
FontFace queryFile(const std::string& path) {
  // Asks about face 0 only, even when the file is a collection.
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
  if (!p) return {};
  FontFace face = faceOf(p);
  FcPatternDestroy(p);
  return face;
}

// A configuration read ahead of need, until a resolver takes it; one
// nobody took goes when the program ends.
struct ReadAhead {
  std::mutex mutex;
  std::future<FcConfig*> config;
  bool started = false;
  ~ReadAhead() {
    // The future stops being valid once its result is taken, so a configuration handed to a
    // resolver is not destroyed here as well.
    if (config.valid())
      if (FcConfig* c = config.get()) FcConfigDestroy(c);
  }
};
ReadAhead g_ahead;

FcConfig* takeConfigurationReadAhead() {
  std::lock_guard<std::mutex> lock(g_ahead.mutex);
  // Waits for the load if it is still running. get() empties the future, so a second caller
  // receives null and has to load its own.
  return g_ahead.config.valid() ? g_ahead.config.get() : nullptr;
}

}  // namespace

void FontResolver::loadConfigurationAhead() {
  std::lock_guard<std::mutex> lock(g_ahead.mutex);
  // One read ahead per program run: `started` is not reset, even after the configuration has been
  // taken.
  if (g_ahead.started) return;
  g_ahead.started = true;
  g_ahead.config = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); });
}

FontResolver& FontResolver::instance() { return context().fontResolver(); }

FontResolver::~FontResolver() { clear(); }

// Faces found under the old configuration go with it; the next look-up that needs fontconfig loads
// it afresh.
void FontResolver::clear() {
  m_cache.clear();
  m_byName.clear();
  if (m_config) FcConfigDestroy(m_config);
  m_config = nullptr;
}

// The resolver owns what it gets here, from either source, until clear(). A failed load leaves
// null, so the next call tries again.
FcConfig* FontResolver::config() {
  if (!m_config) m_config = takeConfigurationReadAhead();
  if (!m_config) {
    m_config = FcInitLoadConfigAndFonts();
    if (!m_config) ENG_LOGE("FontResolver::config, fontconfig could not load its configuration");
  }
  return m_config;
}

FontFace FontResolver::resolve(const std::string& name) {
  // A name asked again under the same search paths leads where it led: no
  // look-up at all (a missing font file would cost one in every folder).
  const unsigned generation = FileUtils::instance().generation();
  // An entry from an older generation is passed over and overwritten below, since the search paths
  // may now lead the name elsewhere.
  if (auto known = m_byName.find(name); known != m_byName.end() && known->second.generation == generation)
    return known->second.face;
  // File names are cached by where they lead now, so changed search paths count.
  std::string key = hasFontExtension(name) ? FileUtils::instance().fullPathForFilename(name) : name;
  auto it = m_cache.find(key);
  if (it != m_cache.end()) {
    m_byName[name] = {it->second, generation};
    return it->second;
  }
  FontFace face = resolveUncached(name);
  if (!face.valid()) {
    ENG_LOGE("FontResolver::resolve, no font file for \"%s\"", name.c_str());
  } else if (!face.coversChinese) {
    ENG_LOGW("FontResolver::resolve, \"%s\" -> %s does not cover Chinese", name.c_str(),
             face.file.c_str());
  }
  // An invalid face is cached as well, so a missing font is searched for and logged once, not on
  // each call.
  m_cache.emplace(key, face);
  m_byName[name] = {face, generation};
  return face;
}

// Order of choice: the project's file if it covers Chinese, the family's best match if it does,
// any font that does, then the project's file without Chinese, then whatever was matched. For
// "fonts/Marker Felt.ttf" without Chinese, the family asked for is "Marker Felt".
FontFace FontResolver::resolveUncached(const std::string& name) {
  FontFace own;
  std::string family = name;
  if (hasFontExtension(name)) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (FileUtils::isFileExist(path)) {
      own = queryFile(path);
      if (own.coversChinese) return own;
    }
    family = stemOf(name);
  }
  FontFace best = matchFamily(family, true);
  if (best.coversChinese) return best;
  // Without a family the pattern carries only the language, so a family that pulled the match away
  // from Chinese no longer counts.
  FontFace chinese = matchFamily(family, false);
  if (chinese.coversChinese) return chinese;
  if (own.valid()) return own;
  return best.valid() ? best : chinese;
}

// Best face for `family` (when `withFamily`) with lang zh-cn.
FontFace FontResolver::matchFamily(const std::string& family, bool withFamily) {
  FcConfig* cfg = config();
  if (!cfg) return {};
  FcPattern* pattern = FcPatternCreate();
  if (withFamily && !family.empty()) {
    // Built field by field: FcNameParse would read ':' or '-' in a family name as syntax.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(kChinese));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  // FcFontMatch expects both substitutions to have been applied to the pattern, the
  // configuration's rules first and the defaults after them.
  FcConfigSubstitute(cfg, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(cfg, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  FontFace face = faceOf(match);
  FcPatternDestroy(match);
  // A face whose file is not on disk counts as no match.
  if (face.valid() && !FileUtils::isFileExist(face.file)) return {};
  return face;
}

}  // namespace eng
