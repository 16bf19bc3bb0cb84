// The shipped layouts and media hold what the game looks up: every file the
// game names loads with the engine and without a complaint, every node a
// screen finds by name is there and of the kind the screen uses, buttons
// carry their pressed and released looks and tags that tell them apart, and
// no node stops the layer's walk that re-tags nested timelines.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ResourceFixture.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/scene/Sprite.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

using namespace eng;
using resource_test::ResourceFixture;

namespace {

// What a looked-up node has to satisfy, decided in kindProblem(). Text, ImageView, Sprite,
// LoadingBar and ScrollView are casts, so a subclass passes as well; Widget asks the node itself.
// HitArea and Button go by size, and Button by its timeline too, whatever class the node has. Any
// asks only that the node exists.
enum class Kind { Any, Text, ImageView, Sprite, LoadingBar, ScrollView, Widget, HitArea, Button };

struct Lookup {
  // Starts below the layout's root, whose own name is no part of it.
  const char* path;  // names joined by '/', one per level
  Kind kind;
};

// One layout and what is tested on it. The tag check looks up `buttons` as direct children of the
// root; a button that needs only the check of its looks can stand in `nodes` as Kind::Button, as
// day_1 to day_7 do.
struct ScreenSpec {
  const char* file;
  std::vector<const char*> buttons;  // in the order the screen tests them
  std::vector<Lookup> nodes;
  std::vector<const char*> rootAnimations;
};

// What each screen and the HUD look up (the candies are checked from their
// Npc.csv rows in the tables test; buttons by name are
// checked as buttons on top of the listed nodes).
const std::vector<ScreenSpec>& screens() {
  // Built on the first call and shared by the tests, so a caller copies a list before adding to
  // it. The entries hold bare pointers, which works because string literals live as long as the
  // program.
  static const std::vector<ScreenSpec> screens = {
      {"play_menu_bg.csb", {}, {}, {}},
      {"play_menu.csb",
       {"btn_back", "btn_pause", "btn_bomb", "btn_paint", "btn_rand"},
       {{"txt_score_curr", Kind::Text},
        {"txt_level", Kind::Text},
        {"txt_level_score", Kind::Text},
        {"txt_score_max", Kind::Text},
        {"txt_diamond", Kind::Text},
        {"btn_bomb/txt_num", Kind::Text},
        {"btn_paint/txt_num", Kind::Text},
        {"btn_rand/txt_num", Kind::Text},
        {"show_level", Kind::Text},
        {"show_level_score", Kind::Text},
        {"show_tips", Kind::Text},
        {"show_finish_jiangli", Kind::Text},
        {"score_show", Kind::Widget},
        {"score_show/txt_score", Kind::Text},
        {"score_show/txt_add_score", Kind::Text},
        {"score_show_sum", Kind::Widget},
        {"score_show_sum/txt_score", Kind::Text}},
       {}},
      {"main_menu_bg.csb", {}, {}, {}},
      {"main_menu.csb",
       {"btn_start", "btn_continue", "btn_help", "btn_records", "btn_sound"},
       {{"btn_continue_lock", Kind::Any}},
       {}},
      {"main_menu_kulmet.csb",
       {"btn_start", "btn_continue", "btn_help", "btn_records", "btn_sound"},
       {{"btn_continue_lock", Kind::Any}},
       {}},
      {"pause_menu.csb", {"btn_continue", "btn_quit", "btn_music", "btn_tuijian", "btn_pingjia"}, {}, {}},
      {"result_menu.csb", {"btn_continue", "btn_close"}, {}, {}},
      {"qiandao_menu.csb",
       {"btn_close", "btn_qiandao"},
       {{"btn_qiandao/txt_name", Kind::Text},
        {"day_1", Kind::Button},
        {"day_1/txt_day", Kind::Text},
        {"day_2", Kind::Button},
        {"day_2/txt_day", Kind::Text},
        {"day_3", Kind::Button},
        {"day_3/txt_day", Kind::Text},
        {"day_4", Kind::Button},
        {"day_4/txt_day", Kind::Text},
        {"day_5", Kind::Button},
        {"day_5/txt_day", Kind::Text},
        {"day_6", Kind::Button},
        {"day_6/txt_day", Kind::Text},
        {"day_7", Kind::Button},
        {"day_7/txt_day", Kind::Text}},
       {}},
      {"drop_menu.csb", {"btn_close"}, {{"txt_title", Kind::Text}}, {}},
      {"paint_menu.csb", {"btn_close"}, {}, {}},
      {"dir_menu.csb", {}, {{"btn_2", Kind::Sprite}, {"size", Kind::HitArea}}, {}},
      {"loadres_menu.csb", {}, {{"loadbar", Kind::LoadingBar}}, {}},
      {"loadres_menu_sv.csb", {}, {{"loadbar", Kind::LoadingBar}}, {}},
      {"loadres_menu_kulmet.csb", {}, {{"loadbar", Kind::LoadingBar}}, {}},
      {"load_menu.csb", {}, {}, {"an0"}},
      {"help_menu.csb", {}, {}, {}},
      {"exit_menu.csb",
       {"btn_back", "btn_ok"},
       {{"btn_back/txt_name", Kind::Text}, {"btn_ok/txt_name", Kind::Text}},
       {}},
      {"dialog_menu.csb",
       {},
       {{"txt_name", Kind::Text}, {"img_name", Kind::ImageView}, {"img_head", Kind::Sprite}, {"txt_desc", Kind::Text}},
       {"an0"}},
      {"msg_menu.csb", {}, {{"txt_msg", Kind::Text}}, {}},
      {"records_menu.csb",
       {"btn_close"},
       {{"row_1/txt_rank", Kind::Text},
        {"row_1/txt_score", Kind::Text},
        {"row_1/txt_level", Kind::Text},
        {"row_1/txt_date", Kind::Text},
        {"row_1/img_stripe", Kind::Any},
        {"row_10/txt_score", Kind::Text},
        {"txt_empty", Kind::Text},
        {"txt_games", Kind::Text},
        {"txt_levels", Kind::Text},
        {"txt_group", Kind::Text},
        {"txt_candies", Kind::Text},
        {"txt_days", Kind::Text}},
       {}},
      {"select_menu.csb",
       {},
       // An item copy keeps only widget children, and the list's tap test
       // needs the copy's "size" child: the copy itself has no size.
       {{"scroll_view", Kind::ScrollView},
        {"scroll_item", Kind::Widget},
        {"scroll_item/size", Kind::Widget},
        {"scroll_item/txt_desc", Kind::Text},
        {"scroll_item/txt_action", Kind::Text},
        {"scroll_item/img_hot", Kind::ImageView},
        {"scroll_item/img_lock", Kind::ImageView},
        {"scroll_item/img_new", Kind::ImageView},
        {"scroll_item/img_wanjie", Kind::ImageView}},
       {}},
  };
  return screens;
}

// Goes down one level per name; the result is null when a level is missing. For "btn_bomb/txt_num"
// it takes the root's child btn_bomb, then the txt_num below that one, so a txt_num directly under
// the root is not mistaken for it.
Node* findPath(Node* root, const std::string& path) {
  Node* n = root;
  for (const std::string& name : resource_test::split(path, '/')) {
    // Without this stop the next name would be asked of a null node.
    if (!n) break;
    n = n->getChildByName(name);
  }
  return n;
}

// Empty when `n` is of kind `k`, else what is wrong.
std::string kindProblem(Node* n, Kind k) {
  // `n` must not be null: the casts would bear it, but the widget, size and button cases read
  // through the pointer.
  switch (k) {
    case Kind::Any: return "";
    case Kind::Text: return dynamic_cast<Text*>(n) ? "" : "is no Text";
    case Kind::ImageView: return dynamic_cast<ImageView*>(n) ? "" : "is no ImageView";
    case Kind::Sprite: return dynamic_cast<Sprite*>(n) ? "" : "is no Sprite";
    case Kind::LoadingBar: return dynamic_cast<LoadingBar*>(n) ? "" : "is no LoadingBar";
    case Kind::ScrollView: return dynamic_cast<ScrollView*>(n) ? "" : "is no ScrollView";
    case Kind::Widget: return n->isWidget() ? "" : "is no widget";
    // Both sides must be above zero; a node of 40 x 0 has no area a touch could fall in.
    case Kind::HitArea:
      return n->getContentSize().width > 0 && n->getContentSize().height > 0 ? "" : "has no size to hit";
    // Checks in steps, so that the message names the first thing wrong: a size, a timeline under
    // the node's own tag, both looks in that timeline, and different frames for them. The timeline
    // test has to come before findAnimation(), which is called through that pointer.
    case Kind::Button: {
      if (n->getContentSize().width <= 0 || n->getContentSize().height <= 0) return "has no size to hit";
      const Timeline* t = Timeline::find(n, n->getTag());
      if (!t) return "has no timeline under its own tag";
      const TimelineAnimation* released = t->findAnimation("an0");
      const TimelineAnimation* pressed = t->findAnimation("an1");
      if (!released || !pressed) return "lacks an0 or an1";
      // Only the first frames are compared: an0 and an1 both starting at 0 fail, 0 and 5 pass. It
      // does not tell whether the two frames show different pictures.
      if (released->start == pressed->start) return "shows the same frame for an0 and an1";
      return "";
    }
  }
  // No listed kind gets here, since each case returns; it answers for a value outside the enum.
  return "unknown kind";
}

// Every node below `n` (a scroll view's own inner container left out: the
// engine makes it, and the items go into it).
void collectTagless(Node* n, const std::string& where, std::vector<std::string>& out) {
  // The names passed on the way down make the address in the report: starting from an empty
  // `where`, node b below root a reads "/a/b".
  if (n->getTag() == Node::kInvalidTag) out.push_back(where + "/" + n->getName());
  const auto* scroll = dynamic_cast<ScrollView*>(n);
  for (Node* c : n->getChildren()) {
    // The container's own tag is not looked at, but the items in it are layout nodes and are
    // walked like any others. They are reported directly below the scroll view, without the
    // container in their address.
    if (scroll && c == scroll->getInnerContainer()) {
      for (Node* item : c->getChildren()) collectTagless(item, where + "/" + n->getName(), out);
      // Falling through to the general call would check the container itself after all, and its
      // items twice.
      continue;
    }
    collectTagless(c, where + "/" + n->getName(), out);
  }
}

}  // namespace

// Works in both directions: each file in the table must be in the folder, and each layout in the
// folder must load and be fully tagged, even one the table does not list.
TEST_F(ResourceFixture, EveryLayoutLoadsQuietlyAndTagsEveryNode) {
  const std::string ui = testing_support::resourceRootDir() + "res_game/ui";
  // A sorted set, because a directory is read in no fixed order; the layouts are then tried in the
  // same order on each run.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(ui))
    if (entry.path().extension() == ".csb") files.insert(entry.path().filename().string());
  for (const ScreenSpec& s : screens()) EXPECT_TRUE(files.count(s.file)) << s.file << " is missing";

  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    LoadedLayout l = loadLayout(file);
    // Ends the whole test, not just this file's turn, as the walk below needs a root.
    ASSERT_TRUE(l);
    std::vector<std::string> tagless;
    collectTagless(l.root, "", tagless);
    // One failure per node, so a single run lists them all.
    for (const auto& where : tagless) ADD_FAILURE() << "tag -1 at " << where;
  }
}

// Runs the table: nodes and buttons by kind first, then the buttons' tags against each other, then
// the animations on the layout's own timeline.
TEST_F(ResourceFixture, ScreensHoldTheNodesAndButtonsTheGameLooksUp) {
  for (const ScreenSpec& s : screens()) {
    SCOPED_TRACE(s.file);
    LoadedLayout l = loadLayout(s.file);
    ASSERT_TRUE(l);
    // A copy, because the buttons are appended and the table is shared between tests.
    std::vector<Lookup> lookups = s.nodes;
    for (const char* b : s.buttons) lookups.push_back({b, Kind::Button});
    for (const Lookup& want : lookups) {
      Node* n = findPath(l.root, want.path);
      // A missing node is reported here and skipped, since kindProblem() must not be given null.
      if (!n) {
        ADD_FAILURE() << want.path << " is missing";
        continue;
      }
      const std::string problem = kindProblem(n, want.kind);
      EXPECT_TRUE(problem.empty()) << want.path << " " << problem;
    }

    // New for each screen, so two screens may use the same tag; only buttons of one screen must
    // differ.
    std::set<int> tags;
    for (const char* b : s.buttons) {
      const Node* n = l.root->getChildByName(b);
      // Already reported as missing by the lookups above.
      if (!n) continue;
      EXPECT_NE(n->getTag(), 0) << b;
      // insert() returns false in `second` for a value already held: with tags 12, 15, 12 the
      // third button fails.
      EXPECT_TRUE(tags.insert(n->getTag()).second) << b << " shares its tag " << n->getTag();
    }

    for (const char* a : s.rootAnimations) {
      ASSERT_NE(l.timeline, nullptr) << "no timeline for " << a;
      const TimelineAnimation* anim = l.timeline->findAnimation(a);
      ASSERT_NE(anim, nullptr) << a;
      // Start and end are frame positions: 0 to 0 fails, 0 to 1 is enough.
      EXPECT_GT(anim->end, anim->start) << a << " has a single frame and would not move";
    }
  }
}

// Goes further than the general button check, which is content with different start frames: here
// both looks are played and the picture file on the child "img" is compared.
TEST_F(ResourceFixture, SoundButtonsShowTheSwitchByPicture) {
  // "an0" is music on, "an1" music off; the faces must differ in picture.
  for (const auto& [file, button] :
       {std::pair{"main_menu.csb", "btn_sound"}, std::pair{"main_menu_kulmet.csb", "btn_sound"},
        std::pair{"pause_menu.csb", "btn_music"}}) {
    SCOPED_TRACE(file);
    LoadedLayout l = loadLayout(file);
    ASSERT_TRUE(l);
    Node* b = l.root->getChildByName(button);
    ASSERT_NE(b, nullptr);
    Timeline* t = Timeline::find(b, b->getTag());
    ASSERT_NE(t, nullptr);
    auto* face = dynamic_cast<ImageView*>(b->getChildByName("img"));
    ASSERT_NE(face, nullptr);
    // No frame is stepped between play() and the reads that follow, so the test counts on play()
    // showing the animation's first frame at once.
    ASSERT_TRUE(t->play("an0", false));
    // Kept as a copy, since the next play() is expected to change the face's file name.
    const std::string on = face->getFileName();
    EXPECT_NE(face->getTexture(), nullptr);
    ASSERT_TRUE(t->play("an1", false));
    EXPECT_NE(face->getTexture(), nullptr);
    EXPECT_NE(face->getFileName(), on);
  }
}

// Looks at the root's direct children only, each by its own bounding box.
TEST_F(ResourceFixture, HudLeavesTheBoardToTheCandies) {
  // The board fills x -360..360, y -490..230 around the HUD's origin; only
  // the texts that fly over it and the hidden templates may lie there.
  const Rect board(-360, -490, 720, 720);
  // Matched by exact name. A new text meant to fly over the board has to be added here; show_tips
  // is not listed, so it must stay clear.
  const std::set<std::string> overBoard = {"show_level", "show_level_score", "show_finish_jiangli", "score_show",
                                           "score_show_sum"};
  LoadedLayout l = loadLayout("play_menu.csb");
  ASSERT_TRUE(l);
  for (Node* c : l.root->getChildren()) {
    if (overBoard.count(c->getName())) continue;
    const Rect box = c->getBoundingBox();
    EXPECT_FALSE(box.intersectsRect(board)) << c->getName() << " covers the board: " << box.minX() << "," << box.minY()
                                            << " .. " << box.maxX() << "," << box.maxY();
  }
}

TEST_F(ResourceFixture, PicturesParticlesMapSoundsAndScriptsTheGameNamesLoad) {
  // Named in code rather than in a layout or a table.
  for (const char* picture : {"icon_bg.png", "icon_apple.png", "icon_box.png", "candy_select.png"})
    EXPECT_TRUE(pictureLoadsQuietly(picture)) << picture;

  // Declared outside the lambda because create() has to run inside complaintsOf(), where its log
  // is watched, while the result is checked afterwards.
  ParticleSystem* firework = nullptr;
  const auto particleComplaints = complaintsOf([&] { firework = ParticleSystem::create("Particle_YanHua.plist"); });
  EXPECT_NE(firework, nullptr);
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(particleComplaints.empty()) << particleComplaints.front();

  TMXTiledMap* map = TMXTiledMap::create("map_1001.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_NE(map->getLayer("map_tag"), nullptr);
  EXPECT_NE(map->getLayer("map_bg"), nullptr);
  EXPECT_EQ(map->getTileSize(), Size(72, 72));  // the candy layouts' size
  EXPECT_EQ(map->getMapSize(), Size(10, 10));

  for (const char* sound :
       {"music_play_1.mp3", "sound_touch.mp3", "sound_eat.mp3", "sound_dead.mp3", "sound_init.mp3",
        "sound_yanhua_1.mp3", "sound_yanhua_2.mp3", "sound_drop_down.mp3", "sound_comb.mp3", "sound_pass.mp3"}) {
    std::vector<uint8_t> bytes;
    // Read as raw bytes; nothing is decoded or played.
    ASSERT_TRUE(FileUtils::instance().readData(sound, bytes)) << sound;
    // Besides refusing a stub, this stops the test before the header checks index into a buffer
    // that is too short.
    ASSERT_GT(bytes.size(), 1000u) << sound;
    const bool id3 = bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3';
    // An MPEG audio frame opens with eleven set bits: a full 0xFF, then the top three of the next
    // byte. 0xFB passes, as 0xFB & 0xE0 is 0xE0; 0x1B gives 0 and fails. A file may begin with an
    // ID3 tag instead, hence the two ways to pass.
    const bool frameSync = bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
    EXPECT_TRUE(id3 || frameSync) << sound << " does not start like an MP3";
  }

  // Only their presence is checked; the scripts are not run.
  for (const char* script : {"teach_001.s", "recommend_001.s"})
    EXPECT_TRUE(FileUtils::instance().isResourceFile(script)) << script;
}
