// Reads the BMFont text format line by line: "tag key=value key="quoted"".
#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/NumberText.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/ui/BitmapFontData.h"
#include "platform/PathJoin.h"
#include "platform/ReadResource.h"

namespace eng {

namespace {
// The tag, keys and values are views into the text given to parse, so a Line is usable only while
// that text lives; names kept longer are copied into std::string.
struct Line {
  std::string_view tag;
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  int number = 0;

  // With a duplicate key the first value wins; null means the key is absent, which the readers
  // treat apart from an empty value.
  const std::string_view* find(std::string_view key) const {
    for (const auto& p : pairs)
      if (p.first == key) return &p.second;
    return nullptr;
  }
};

// '\r' counts as a space so that CRLF files split like LF ones; '\n' can't occur here because
// parse has already cut on it.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Clears whatever the reused `line` held. A blank line gives an empty tag, which parse skips.
// Spaces around '=' break a pair: "x = 3" yields the bare word x, an empty key with an empty
// value, and the bare word 3.
bool splitLine(std::string_view s, int number, Line& line) {
  line = Line{};
  line.number = number;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < s.size() && isSpace(s[i])) ++i;
  };
  skipSpace();
  size_t start = i;
  while (i < s.size() && !isSpace(s[i])) ++i;
  line.tag = s.substr(start, i - start);
  for (;;) {
    skipSpace();
    if (i >= s.size()) return true;
    start = i;
    while (i < s.size() && s[i] != '=' && !isSpace(s[i])) ++i;
    std::string_view key = s.substr(start, i - start);
    if (i >= s.size() || s[i] != '=') {
      line.pairs.emplace_back(key, std::string_view());  // a bare word
      continue;
    }
    ++i;
    // Quoted values may contain spaces and '=', as in face="My Font". The next quote closes the
    // value; there is no escape for a quote inside it.
    if (i < s.size() && s[i] == '"') {
      size_t close = s.find('"', i + 1);
      if (close == std::string_view::npos) {
        ENG_LOGW("BitmapFontData::parse, line %d: unterminated quote", number);
        return false;
      }
      line.pairs.emplace_back(key, s.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      start = i;
      while (i < s.size() && !isSpace(s[i])) ++i;
      line.pairs.emplace_back(key, s.substr(start, i - start));
    }
  }
}

// Missing keys keep the default; malformed numbers fail the load.
bool readInt(const Line& line, const char* key, int& out) {
  const std::string_view* v = line.find(key);
  if (!v || detail::parseInteger(*v, out)) return true;
  // A view has no terminating zero, so the length is passed explicitly; it is capped at 32 to keep
  // a long value from flooding the log.
  ENG_LOGW("BitmapFontData::parse, line %d: %s=\"%.*s\" is not a number", line.number, key,
           static_cast<int>(std::min<size_t>(v->size(), 32)), v->data());
  return false;
}

// Goes through readInt, so every nonzero number means true, and a missing key hands the current
// value back unchanged.
bool readFlag(const Line& line, const char* key, bool& out) {
  int v = out ? 1 : 0;
  if (!readInt(line, key, v)) return false;
  out = v != 0;
  return true;
}

// "a,b,c,d" into exactly `n` ints.
bool readList(const Line& line, const char* key, int* out, size_t n) {
  const std::string_view* v = line.find(key);
  if (!v) return true;
  std::string_view rest = *v;
  for (size_t k = 0; k < n; ++k) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    // A comma must follow each item except the last. For n = 2, "1,2" passes, "1" fails at k = 0
    // (no comma) and "1,2,3" fails at k = 1 (a comma is left). Items before the failing one are
    // already written to `out`.
    bool lastOk = (k + 1 == n) == (comma == std::string_view::npos);
    if (!lastOk || !detail::parseInteger(item, out[k])) {
      ENG_LOGW("BitmapFontData::parse, line %d: %s needs %zu comma-separated numbers", line.number, key, n);
      return false;
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return true;
}

bool readInfo(const Line& l, BitmapFontData& f) {
  if (const auto* face = l.find("face")) f.face = std::string(*face);
  return readInt(l, "size", f.size) && readFlag(l, "bold", f.bold) && readFlag(l, "italic", f.italic) &&
         readFlag(l, "unicode", f.unicode) && readInt(l, "stretchH", f.stretchH) && readInt(l, "outline", f.outline) &&
         readList(l, "padding", f.padding, 4) && readList(l, "spacing", f.spacing, 2);
}

// The page count goes to the caller rather than into `f`, because validate needs it once all page
// lines have been read.
bool readCommon(const Line& l, BitmapFontData& f, int& pages) {
  if (!(readInt(l, "lineHeight", f.lineHeight) && readInt(l, "base", f.base) && readInt(l, "scaleW", f.scaleW) &&
        readInt(l, "scaleH", f.scaleH) && readInt(l, "pages", pages)))
    return false;
  // The upper limit also bounds the allocation validate makes from `pages`, and the lower one
  // makes its conversion to size_t sound.
  if (f.scaleW < 0 || f.scaleH < 0 || pages < 1 || pages > BitmapFontData::kMaxPages) {
    ENG_LOGW(
        "BitmapFontData::parse, line %d: scaleW/scaleH must not be negative and pages must "
        "be 1..%d",
        l.number, BitmapFontData::kMaxPages);
    return false;
  }
  return true;
}

// Page lines are held back until the end, since one may come before "common". The default id of -1
// makes validate reject a page line without an id.
struct PageLine {
  int id = -1;
  std::string file;
  int line = 0;
};

bool readChar(const Line& l, BitmapFontData& f) {
  // 64 bits wide, so that negative ids and the whole uint32_t range can be told apart before
  // narrowing.
  int64_t id = 0;
  const std::string_view* idText = l.find("id");
  if (!idText || !detail::parseInteger(*idText, id) || id > UINT32_MAX) {
    ENG_LOGW("BitmapFontData::parse, line %d: a char needs a valid id", l.number);
    return false;
  }
  // A negative id drops this glyph only; returning true lets the load go on.
  if (id < 0) {
    ENG_LOGW("BitmapFontData::parse, line %d: char id %lld is skipped", l.number, static_cast<long long>(id));
    return true;
  }
  BitmapFontGlyph g;
  g.id = static_cast<uint32_t>(id);
  if (!(readInt(l, "x", g.x) && readInt(l, "y", g.y) && readInt(l, "width", g.width) &&
        readInt(l, "height", g.height) && readInt(l, "xoffset", g.xoffset) && readInt(l, "yoffset", g.yoffset) &&
        readInt(l, "xadvance", g.xadvance) && readInt(l, "page", g.page) && readInt(l, "chnl", g.chnl)))
    return false;
  // A repeated id replaces the earlier glyph. Page and rectangle are checked later by validate,
  // when the sheet size is certain to be known.
  f.glyphs[g.id] = g;
  return true;
}

bool readKerning(const Line& l, BitmapFontData& f) {
  int first = 0, second = 0, amount = 0;
  if (!(readInt(l, "first", first) && readInt(l, "second", second) && readInt(l, "amount", amount))) return false;
  // Ids are stored unsigned, so a negative one would turn into some large, unrelated id.
  if (first < 0 || second < 0) {
    ENG_LOGW("BitmapFontData::parse, line %d: kerning with a negative id is skipped", l.number);
    return true;
  }
  f.setKerning(uint32_t(first), uint32_t(second), amount);
  return true;
}

// Checks that need the whole file: pages against "common", glyphs against pages.
bool validate(BitmapFontData& f, int pages, const std::vector<PageLine>& pageLines) {
  // One slot per page, indexed by page id; an empty string marks a page not seen yet. A second
  // line for the same id overwrites the first.
  f.pageFiles.assign(size_t(pages), std::string());
  for (const auto& p : pageLines) {
    if (p.id < 0 || p.id >= pages || p.file.empty()) {
      ENG_LOGW("BitmapFontData::parse, line %d: page id %d is outside 0..%d or has no file", p.line, p.id, pages - 1);
      return false;
    }
    f.pageFiles[size_t(p.id)] = p.file;
  }
  // Catches gaps: with pages=2 and two lines that both say id=0, slot 1 is still empty and the
  // load fails.
  for (int i = 0; i < pages; ++i) {
    if (f.pageFiles[size_t(i)].empty()) {
      ENG_LOGW("BitmapFontData::parse, page %d has no file", i);
      return false;
    }
  }
  for (const auto& [id, g] : f.glyphs) {
    bool onPage = g.page >= 0 && g.page < pages;
    // The sums are made in 64 bits because x + width could overflow an int. Touching the edge is
    // allowed: with scaleW=256, x=250 fits width 6 but not 7.
    bool inside = g.x >= 0 && g.y >= 0 && g.width >= 0 && g.height >= 0 && int64_t(g.x) + g.width <= f.scaleW &&
                  int64_t(g.y) + g.height <= f.scaleH;
    if (!onPage || !inside) {
      ENG_LOGW("BitmapFontData::parse, char %u lies outside its page (page %d, rect %d,%d %dx%d)", id, g.page, g.x, g.y,
               g.width, g.height);
      return false;
    }
  }
  // Until loadFile joins them to the font's folder, the paths equal the names as written in the
  // file.
  f.pagePaths = f.pageFiles;
  return true;
}
}  // namespace

std::optional<BitmapFontData> BitmapFontData::parse(std::string_view text) {
  // The UTF-8 byte order mark must go first, or it would hide the format checks below and stick to
  // the first tag.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.substr(0, 3) == "BMF") {
    ENG_LOGW("BitmapFontData::parse, the binary BMFont format is not supported");
    return std::nullopt;
  }
  std::string_view lead = detail::trimAscii(text);
  if (!lead.empty() && lead.front() == '<') {
    ENG_LOGW("BitmapFontData::parse, the XML BMFont format is not supported");
    return std::nullopt;
  }
  BitmapFontData f;
  int pages = 0;
  bool haveCommon = false;
  std::vector<PageLine> pageLines;
  Line line;
  int number = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    // The last line may lack a newline; emptying `text` then ends the loop.
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!splitLine(raw, ++number, line)) return std::nullopt;
    bool ok = true;
    // Other tags, such as "kernings", match no branch and are ignored.
    if (line.tag == "info") {
      ok = readInfo(line, f);
    } else if (line.tag == "common") {
      ok = readCommon(line, f, pages);
      haveCommon = true;
    } else if (line.tag == "page") {
      PageLine p;
      p.line = number;
      ok = readInt(line, "id", p.id);
      if (const auto* file = line.find("file")) p.file = std::string(*file);
      // Counts lines rather than distinct ids, which keeps pageLines bounded whatever the file
      // repeats.
      if (pageLines.size() >= size_t(kMaxPages)) {
        ENG_LOGW("BitmapFontData::parse, line %d: more than %d pages", number, kMaxPages);
        ok = false;
      }
      pageLines.push_back(std::move(p));
    } else if (line.tag == "chars") {
      ok = readInt(line, "count", f.declaredCharCount);
    } else if (line.tag == "char") {
      ok = readChar(line, f);
    } else if (line.tag == "kerning") {
      ok = readKerning(line, f);
    }
    if (!ok) return std::nullopt;
  }
  if (!haveCommon) {
    ENG_LOGW("BitmapFontData::parse, no 'common' line");
    return std::nullopt;
  }
  if (!validate(f, pages, pageLines)) return std::nullopt;
  // A mismatch is only logged: skipped negative ids and duplicates also make the two counts
  // differ.
  if (f.declaredCharCount != int(f.glyphs.size()))
    ENG_LOGD("BitmapFontData::parse, %zu chars read, %d declared", f.glyphs.size(), f.declaredCharCount);
  return f;
}

std::optional<BitmapFontData> BitmapFontData::loadFile(const std::string& name) {
  std::string text, path;
  if (!detail::readResource(name, "BitmapFontData::loadFile", text, path)) return std::nullopt;
  auto font = parse(text);
  if (!font) {
    ENG_LOGW("BitmapFontData::loadFile, '%s' was not loaded", name.c_str());
    return std::nullopt;
  }
  // Page names are relative to the font file, so they are joined to the folder of the path it was
  // read from; pageFiles keeps the original names.
  const std::string folder = FileUtils::directoryOf(path);
  for (auto& p : font->pagePaths) p = detail::joinRelative(folder, p);
  return font;
}

}  // namespace eng
