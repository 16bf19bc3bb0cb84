#pragma once
// Fonts without fontconfig: the font files of a list of places, tried in
// order. First the fonts the game ships (res_game/fonts/ of the resources,
// folder or archive), then each place: a font file, or a folder searched
// with its subfolders. For a family, a face that covers Chinese wins: one
// whose file is named for the family, else one the game ships, else a
// well-known Chinese font, else the first file that covers Chinese; then
// the font file the game named, a file named for the family, the first font
// at all.
#include <string>
#include <unordered_map>
#include <vector>

#include "render/FontMatcher.h"

namespace eng {

class FontFolders : public FontMatcher {
 public:
  explicit FontFolders(std::vector<std::string> places);
  FontFace find(const std::string& family, const FontFace& own) override;

  // The folders PLINDOR_FONTS names (':' between them), or else the
  // platform's font folders.
  static std::vector<std::string> platformPlaces();
  // Font files taken from one place at most, so a huge folder costs a bounded scan.
  static constexpr size_t kMaxFilesPerPlace = 4000;

 private:
  const std::vector<std::string>& candidates();
  FontFace query(const std::string& file);

  std::vector<std::string> m_places;
  std::vector<std::string> m_candidates;
  size_t m_shipped = 0;  // the first candidates: the game's own fonts
  std::string m_root;    // the resource root the candidates were gathered under
  bool m_gathered = false;
  std::unordered_map<std::string, FontFace> m_queried;
};

}  // namespace eng
