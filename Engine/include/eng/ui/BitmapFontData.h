#pragma once
// Bitmap font description in the AngelCode BMFont text format (".fnt").
//
// Supported lines: info (face, size, bold, italic, unicode, stretchH, padding,
// spacing, outline), common (lineHeight, base, scaleW, scaleH, pages), page
// (id, file), chars (count), char (id x y width height xoffset yoffset
// xadvance page chnl), kernings (count), kerning (first second amount).
// Values are bare or in double quotes; unknown tags and keys are ignored.
// Refused with a log line: the binary ("BMF") and XML variants, a missing
// common line, malformed numbers, more than kMaxPages pages, a page id out
// of range or without a file, a glyph on a missing page, and a glyph whose
// rectangle is negative or leaves the page (scaleW x scaleH).
// Skipped with a warning: a char with a negative id. A repeated char or
// kerning pair keeps the last one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct BitmapFontGlyph {
  uint32_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0, chnl = 0;
};

struct BitmapFontData {
  static constexpr int kMaxPages = 256;

  // info
  std::string face;
  int size = 0;
  bool bold = false, italic = false, unicode = false;
  int stretchH = 100;
  int padding[4] = {0, 0, 0, 0};  // up, right, down, left
  int spacing[2] = {0, 0};
  int outline = 0;
  // common
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
  // pages, indexed by page id
  std::vector<std::string> pageFiles;  // as written
  std::vector<std::string> pagePaths;  // resolved against the .fnt folder (loadFile only)
  std::unordered_map<uint32_t, BitmapFontGlyph> glyphs;
  int declaredCharCount = 0;  // the "chars count" line, for information

  const BitmapFontGlyph* glyph(uint32_t id) const;
  // Extra advance between two characters; 0 without a kerning pair.
  int kerning(uint32_t first, uint32_t second) const;
  size_t kerningCount() const { return m_kernings.size(); }
  void setKerning(uint32_t first, uint32_t second, int amount);

  static std::optional<BitmapFontData> parse(std::string_view text);
  static std::optional<BitmapFontData> loadFile(const std::string& name);

 private:
  std::unordered_map<uint64_t, int> m_kernings;
};

}  // namespace eng
