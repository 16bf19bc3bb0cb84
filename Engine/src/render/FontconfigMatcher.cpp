// Fonts of a desktop, found through fontconfig.
#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "render/FontMatcher.h"

namespace eng {
namespace {

constexpr const char* kChinese = "zh-cn";

// Only an exact zh-cn entry counts; fontconfig answers a font that has Chinese for another
// territory alone with a different result. The set still belongs to the pattern and must not be
// freed.
bool patternCoversChinese(FcPattern* p) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(p, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(kChinese)) == FcLangEqual;
}

// A pattern without a file gives an invalid face. The string read here points into the pattern,
// which matchFamily() destroys right after this call.
FontFace faceOf(FcPattern* p) {
  FontFace face;
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) return face;
  face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(p, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  face.coversChinese = patternCoversChinese(p);
  return face;
}

// A configuration read ahead of need, until a matcher takes it; one
// nobody took goes when the program ends.
struct ReadAhead {
  std::mutex mutex;
  std::future<FcConfig*> config;
  bool started = false;
  ~ReadAhead() {
    // The future is still valid only if nobody took the result; get() then waits for the loading
    // thread to end before the configuration is destroyed.
    if (config.valid())
      if (FcConfig* c = config.get()) FcConfigDestroy(c);
  }
};
ReadAhead g_ahead;

// Hands ownership to the caller and waits if loading is still under way. get() leaves the future
// invalid, so a second caller receives null and has to load its own.
FcConfig* takeConfigurationReadAhead() {
  std::lock_guard<std::mutex> lock(g_ahead.mutex);
  return g_ahead.config.valid() ? g_ahead.config.get() : nullptr;
}

class FontconfigMatcher : public FontMatcher {
 public:
  ~FontconfigMatcher() override {
    if (m_config) FcConfigDestroy(m_config);
  }

  // Tries in order: the named family if it covers Chinese, any face that does, the game's own
  // file, then whatever was matched. The first step can return an unrelated family, since
  // fontconfig gives its nearest font when the name is unknown.
  FontFace find(const std::string& family, const FontFace& own) override {
    FontFace best = matchFamily(family, true);
    if (best.coversChinese) return best;
    FontFace chinese = matchFamily(family, false);
    if (chinese.coversChinese) return chinese;
    if (own.valid()) return own;
    return best.valid() ? best : chinese;
  }

 private:
  // Loads on first use, preferring the one read ahead. A failed load leaves the member null, so
  // the next call tries again.
  FcConfig* config() {
    if (!m_config) m_config = takeConfigurationReadAhead();
    if (!m_config) {
      m_config = FcInitLoadConfigAndFonts();
      if (!m_config) ENG_LOGE("FontResolver, fontconfig could not load its configuration");
    }
    return m_config;
  }

  // Best face for `family` (when `withFamily`) with lang zh-cn.
  FontFace matchFamily(const std::string& family, bool withFamily) {
    FcConfig* cfg = config();
    if (!cfg) return {};
    FcPattern* pattern = FcPatternCreate();
    if (withFamily && !family.empty()) {
      // Built field by field: FcNameParse would read ':' or '-' in a family name as syntax.
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    // The pattern keeps its own copy of the language set, so this one is destroyed straight after
    // being added.
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(kChinese));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // Both substitutions must come before FcFontMatch: they apply the user's rules and aliases,
    // then fill in the defaults that the matching relies on.
    FcConfigSubstitute(cfg, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    FontFace face = faceOf(match);
    FcPatternDestroy(match);
    // Fontconfig's list can name a file that is no longer there; an empty face lets find() go on
    // to its next choice.
    if (face.valid() && !FileUtils::instance().isFileExist(face.file)) return {};
    return face;
  }

  FcConfig* m_config = nullptr;
};

}  // namespace

std::unique_ptr<FontMatcher> makeFontMatcher() { return std::make_unique<FontconfigMatcher>(); }

void prepareFontMatcherAhead() {
  std::lock_guard<std::mutex> lock(g_ahead.mutex);
  if (g_ahead.started) return;
  // Never reset, so the read-ahead happens at most once in a run; matchers made after it was taken
  // load for themselves.
  g_ahead.started = true;
  // The async policy forces a thread at once; the default one could put the work off until get(),
  // which would gain nothing.
  g_ahead.config = std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); });
}

}  // namespace eng
