/*
 * Picks a font file for a family name by listing candidate files once and opening them only as the
 * search needs. The list holds the shipped fonts first and then those of each place in turn, and
 * find walks it in several passes from the best kind of match to the weakest. What each opened
 * file turned out to be is remembered, so later passes and later families reuse the answers. A
 * change of resource root makes the list be gathered again.
 */
#include "render/FontFolders.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Chinese fonts that phones and Linux systems carry, looked at before the rest.
constexpr const char* kKnownChinese[] = {"NotoSansCJK-Regular.ttc",   "NotoSansSC-Regular.otf",
                                         "DroidSansFallbackFull.ttf", "DroidSansFallback.ttf",
                                         "wqy-microhei.ttc",          "wqy-zenhei.ttc"};
constexpr int kMaxDepth = 4;

bool isFontFile(const std::string& path) {
  if (path.size() < 4) return false;
  const char* ext = path.c_str() + path.size() - 4;
  return strcasecmp(ext, ".ttf") == 0 || strcasecmp(ext, ".ttc") == 0 || strcasecmp(ext, ".otf") == 0;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "Marker Felt", "marker-felt" and "MarkerFelt.ttf" name one family.
std::string familyKey(std::string name) {
  // The ending goes first, or its letters would join the key. What remains must match whole:
  // "Arial-Bold.TTF" gives "arialbold", which a search for "Arial" does not find.
  if (isFontFile(name)) name.resize(name.size() - 4);
  std::string key;
  // The unsigned type matters: a negative char passed to isalnum is undefined behaviour, and UTF-8
  // names have such bytes.
  for (unsigned char c : name)
    if (std::isalnum(c)) key.push_back(static_cast<char>(std::tolower(c)));
  return key;
}

void gatherPlace(const std::string& place, std::vector<std::string>& out) {
  std::error_code ec;
  if (fs::is_regular_file(place, ec)) {
    if (isFontFile(place)) out.push_back(place);
    return;
  }
  std::vector<std::string> found;
  // Errors land in ec instead of being thrown, so a place that does not exist simply adds nothing.
  fs::recursive_directory_iterator it(place, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end && found.size() < FontFolders::kMaxFilesPerPlace; it.increment(ec)) {
    // Entries directly in the place have depth 0, so files up to four subfolders down are found.
    // This must come before the increment, which is what would step into the folder.
    if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
    std::error_code fileEc;
    const std::string path = it->path().string();
    if (isFontFile(path) && it->is_regular_file(fileEc)) found.push_back(path);
  }
  // Directory order is unspecified; sorting makes the choice among equal matches repeatable. Only
  // this place's files are sorted, so the order of places stands.
  std::sort(found.begin(), found.end());
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

FontFolders::FontFolders(std::vector<std::string> places) : m_places(std::move(places)) {}

std::vector<std::string> FontFolders::platformPlaces() {
  std::vector<std::string> places;
  if (const char* listed = std::getenv("PLINDOR_FONTS"); listed && *listed) {
    std::string all = listed;
    // Empty parts are dropped: "a::b" gives a and b. After the last part start becomes size + 1,
    // which ends the loop.
    for (size_t start = 0; start <= all.size();) {
      const size_t colon = std::min(all.find(':', start), all.size());
      if (colon > start) places.push_back(all.substr(start, colon - start));
      start = colon + 1;
    }
    return places;
  }
#if defined(__ANDROID__)
  places = {"/system/fonts", "/product/fonts"};
#else
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) places.push_back(std::string(data) + "/fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    places.push_back(std::string(home) + "/.local/share/fonts");
    places.push_back(std::string(home) + "/.fonts");
  }
  places.insert(places.end(), {"/usr/local/share/fonts", "/usr/share/fonts"});
#endif
  return places;
}

const std::vector<std::string>& FontFolders::candidates() {
  const FileUtils& files = FileUtils::instance();
  // The flag is needed beside the root, since an empty root would equal the initial m_root before
  // anything was gathered.
  if (m_gathered && m_root == files.resourceRoot()) return m_candidates;
  m_gathered = true;
  m_root = files.resourceRoot();
  m_candidates.clear();
  for (const std::string& file : files.filesIn(m_root + "res_game/fonts/"))
    if (isFontFile(file)) m_candidates.push_back(file);
  // Taken before the places are added, so find can tell shipped fonts by index alone.
  m_shipped = m_candidates.size();
  for (const std::string& place : m_places) gatherPlace(place, m_candidates);
  return m_candidates;
}

FontFace FontFolders::query(const std::string& file) {
  auto it = m_queried.find(file);
  // Invalid faces are stored as well, so a file that cannot be opened is tried only once.
  if (it == m_queried.end()) it = m_queried.emplace(file, FontLibrary::instance().query(file)).first;
  return it->second;
}

FontFace FontFolders::find(const std::string& family, const FontFace& own) {
  const std::vector<std::string>& files = candidates();
  const std::string wanted = familyKey(family);
  FontFace named;
  if (!wanted.empty())
    for (const std::string& file : files)
      if (familyKey(baseName(file)) == wanted) {
        const FontFace face = query(file);
        if (face.coversChinese) return face;
        // A name match without Chinese is only kept in reserve; the search goes on, since any face
        // with Chinese beats it.
        if (!named.valid()) named = face;
      }
  for (size_t i = 0; i < m_shipped; ++i)
    if (const FontFace face = query(files[i]); face.coversChinese) return face;
  // The known names form the outer loop, so their order decides, not the order of the folders.
  for (const char* known : kKnownChinese)
    for (const std::string& file : files)
      if (baseName(file) == known)
        if (const FontFace face = query(file); face.coversChinese) return face;
  for (const std::string& file : files)
    if (const FontFace face = query(file); face.coversChinese) return face;
  if (own.valid()) return own;
  if (named.valid()) return named;
  // The pass before has already queried every file, so this one is answered from m_queried.
  for (const std::string& file : files)
    if (const FontFace face = query(file); face.valid()) return face;
  return {};
}

}  // namespace eng
