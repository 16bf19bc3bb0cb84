// Fonts found without fontconfig, as on a phone: the game's own fonts in
// its resources (a folder or the archive) first, then the font files and
// folders of the platform; a face that covers Chinese wins.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "TestSupport.h"
#include "ZipBuilder.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/FontLibrary.h"
#include "render/FontFolders.h"

namespace fs = std::filesystem;

namespace {

struct FontFoldersTest : ::testing::Test {
  testing_support::EngineScope engine;
  testing_support::TempDir dir;
  // Links, not copies: a folder of fonts without the bytes.
  void link(const std::string& target, const std::string& name) {
    fs::create_directories(fs::path(dir.file(name)).parent_path());
    fs::create_symlink(target, dir.file(name));
  }
  std::string find(const std::vector<std::string>& places, const std::string& family, eng::FontFace own = {}) {
    return eng::FontFolders(places).find(family, own).file;
  }
};

const std::string kChinese = PLINDOR_TEST_CHINESE_FONT;
const std::string kLatin = PLINDOR_TEST_LATIN_FONT;

}  // namespace

TEST_F(FontFoldersTest, AChineseFaceWinsAndTheFamilysOwnFileWinsAmongThem) {
  link(kLatin, "fonts/Arial.ttf");
  link(kChinese, "fonts/b-chinese.ttc");
  link(kChinese, "fonts/sub/Marker-Felt.ttc");
  dir.write("fonts/a-broken.ttf", "not a font");
  dir.write("fonts/notes.txt", "not a font either");
  const std::vector<std::string> places = {dir.file("fonts")};
  EXPECT_EQ(find(places, "Arial"), dir.file("fonts/b-chinese.ttc")) << "Chinese coverage beats the name";
  EXPECT_EQ(find(places, "Marker Felt"), dir.file("fonts/sub/Marker-Felt.ttc")) << "a Chinese face named for it";
  EXPECT_EQ(find(places, ""), dir.file("fonts/b-chinese.ttc"));
  // Places in order: a file given by itself, then a folder.
  link(kChinese, "elsewhere/first.ttc");
  EXPECT_EQ(find({dir.file("elsewhere/first.ttc"), dir.file("fonts")}, "Arial"), dir.file("elsewhere/first.ttc"));
}

TEST_F(FontFoldersTest, WithoutAChineseFaceTheGamesOwnThenTheNamedThenAnyFontIsTaken) {
  link(kLatin, "fonts/Arial.ttf");
  link(kLatin, "fonts/Other.ttf");
  const std::vector<std::string> places = {dir.file("fonts")};
  eng::FontFace own;
  own.file = dir.file("fonts/Other.ttf");
  EXPECT_EQ(find(places, "Arial", own), own.file);
  EXPECT_EQ(find(places, "Arial"), dir.file("fonts/Arial.ttf"));
  EXPECT_EQ(find(places, "Nothing Like It"), dir.file("fonts/Arial.ttf"));
  EXPECT_EQ(find({dir.file("none"), dir.file("fonts/Arial.ttf.missing")}, "Arial"), "");
}

TEST_F(FontFoldersTest, TheGamesFontsComeFirstFromTheFolderOrFromTheArchive) {
  link(kChinese, "platform/wqy-microhei.ttc");
  link(kChinese, "res/res_game/fonts/game.ttc");
  auto& files = eng::FileUtils::instance();
  files.setResourceRoot(dir.file("res"));
  EXPECT_EQ(find({dir.file("platform")}, "Arial"), dir.file("res/res_game/fonts/game.ttc"));

  std::ifstream in(kChinese, std::ios::binary);
  testing_support::writeZip(dir.file("game.zip"),
                            {{"res_game/fonts/game.ttc", {std::istreambuf_iterator<char>(in), {}}, 0}});
  files.setResourceRoot(dir.file("game.zip"));
  const eng::FontFace face = eng::FontFolders({dir.file("platform")}).find("Arial", {});
  EXPECT_EQ(face.file, dir.file("game.zip/res_game/fonts/game.ttc"));
  ASSERT_TRUE(face.coversChinese);
  // Read out of the archive into memory, and it draws Chinese.
  TTF_Font* font = eng::FontLibrary::instance().font(face, 24);
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'糖'));
}
