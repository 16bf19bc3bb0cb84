#pragma once
// Turns the font names that layouts and labels use into a font file on this
// machine. A name is a family ("Arial") or a font file name or path ending in
// .ttf, .ttc or .otf. The game's captions are Chinese, so a face that covers
// Chinese always wins over a closer match that does not:
//   1. a font file found through the search paths (the folder or the
//      archive of the resources), if it covers Chinese;
//   2. the platform's best face for the family (a file name's stem) that
//      covers Chinese, else its best face that covers Chinese at all:
//      fontconfig's, or, in a build without fontconfig, the first such file
//      in a list of font files and folders (res_game/fonts/ of the
//      resources, then the folders PLINDOR_FONTS names, separated by ':',
//      or else the platform's font folders: /system/fonts on a phone);
//   3. whatever was found at all (with one warning line per name).
// Results are cached per family, and per full path for file names. Needs no
// window and no display.
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

struct FontFace {
  std::string file;  // empty when nothing usable was found
  int index = 0;     // face inside a collection (.ttc)
  bool coversChinese = false;
  bool valid() const { return !file.empty(); }
};

class FontMatcher;

class FontResolver {
 public:
  ~FontResolver();
  static FontResolver& instance();

  FontFace resolve(const std::string& name);
  // Forgets resolved names and releases the platform's font configuration.
  void clear();
  // Starts reading fontconfig's configuration on a thread of its own, so a
  // program can do other start-up work meanwhile (open its window); the
  // first resolver that needs one takes it. Later calls do nothing, and so
  // does a build without fontconfig.
  static void loadConfigurationAhead();

 private:
  friend class EngineContext;
  FontResolver();
  FontFace resolveUncached(const std::string& name);

  std::unordered_map<std::string, FontFace> m_cache;
  struct Known {
    FontFace face;
    unsigned generation = 0;  // of the search paths it was found under
  };
  std::unordered_map<std::string, Known> m_byName;
  std::unique_ptr<FontMatcher> m_matcher;  // made on first need
};

}  // namespace eng
