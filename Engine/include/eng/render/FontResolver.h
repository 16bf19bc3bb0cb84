#pragma once
// Turns the font names that layouts and labels use into a font file on this
// machine. A name is a family ("Arial") or a font file name or path ending in
// .ttf, .ttc or .otf. The game's captions are Chinese, so a face that covers
// Chinese always wins over a closer match that does not:
//   1. a font file found through the search paths, if it covers Chinese;
//   2. fontconfig's best match for the family (a file name's stem) with
//      lang zh-cn, if it covers Chinese; else its best face for zh-cn alone;
//   3. whatever was found at all (with one warning line per name).
// Results are cached per family, and per full path for file names. Needs no
// window and no display.
#include <string>
#include <unordered_map>

struct _FcConfig;

namespace eng {

struct FontFace {
  std::string file;  // empty when nothing usable was found
  int index = 0;     // face inside a collection (.ttc)
  bool coversChinese = false;
  bool valid() const { return !file.empty(); }
};

class FontResolver {
 public:
  ~FontResolver();
  static FontResolver& instance();

  FontFace resolve(const std::string& name);
  // Forgets resolved names and releases fontconfig's configuration.
  void clear();
  // Starts reading fontconfig's configuration on a thread of its own, so a
  // program can do other start-up work meanwhile (open its window); the
  // first resolver that needs one takes it. Later calls do nothing.
  static void loadConfigurationAhead();

 private:
  friend class EngineContext;
  FontResolver() = default;
  FontFace resolveUncached(const std::string& name);
  FontFace matchFamily(const std::string& family, bool withFamily);
  _FcConfig* config();

  std::unordered_map<std::string, FontFace> m_cache;
  struct Known {
    FontFace face;
    unsigned generation = 0;  // of the search paths it was found under
  };
  std::unordered_map<std::string, Known> m_byName;
  _FcConfig* m_config = nullptr;
};

}  // namespace eng
