/*
 * Loads layout documents from fixture files and inline JSON through LayoutReader, then inspects
 * the node tree and timeline that come back. The early tests read one screen from several sides:
 * fields, included buttons, its timeline and its fallbacks. The later ones feed it broken
 * documents, bad fields, an include cycle and a file rewritten between loads. The fixture sets the
 * search path and draws the pictures beforehand, so sizes checked here can come from those
 * pictures. Tests that check logging open a LogCapture before loading, as the messages are written
 * during the load.
 */
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Panel.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextBMFont.h"
#include "eng/ui/Timeline.h"

using namespace eng;
using layout_test::LayoutTest;

namespace {

// Null when the parent is null, the name is not found or the node is of another type, so one null
// check in the caller covers all three.
template <class T>
T* child(Node* parent, const char* name) {
  return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

}  // namespace

TEST_F(LayoutTest, ScreenLoadsNamesTagsZOrderPlacementAndKindFields) {
  LoadedLayout l = LayoutReader::load("screen.csb");
  ASSERT_TRUE(l);
  Node* root = l.root;
  EXPECT_EQ(root->getName(), "root");
  EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));  // a plain Node's default
  // An assertion that stops the test, because the lines below index into the children.
  ASSERT_EQ(root->getChildrenCount(), 12u);
  // Drawing order: z first, file order among equal z.
  EXPECT_EQ(root->getChildren().front()->getName(), "dimmer");
  EXPECT_EQ(root->getChildren()[1]->getName(), "img_logo");
  EXPECT_EQ(root->getChildren().back()->getName(), "txt_title");

  auto* title = child<Text>(root, "txt_title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getTag(), 3);
  EXPECT_EQ(title->getLocalZOrder(), 5);
  EXPECT_EQ(title->getString(), "Plindor");
  EXPECT_EQ(title->getTextColor(), Color4B(255, 220, 0, 255));
  EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));

  auto* logo = child<ImageView>(root, "img_logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->getPosition(), Vec2(0, 300));
  EXPECT_EQ(logo->getAnchorPoint(), Vec2(0, 1));
  EXPECT_FLOAT_EQ(logo->getRotation(), 15);
  // The size of logo.png as the fixture draws it.
  EXPECT_EQ(logo->getContentSize(), Size(64, 32));

  auto* dimmer = child<Panel>(root, "dimmer");
  ASSERT_NE(dimmer, nullptr);
  EXPECT_EQ(dimmer->getFillColor(), Color4B(0, 0, 0, 128));
  EXPECT_EQ(dimmer->getContentSize(), Size(720, 1280));

  auto* bar = child<LoadingBar>(root, "loadbar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->getPercent(), 40);
  EXPECT_EQ(bar->getDirection(), LoadingBarDirection::Right);
  EXPECT_EQ(bar->getContentSize(), Size(100, 10));

  auto* score = child<TextAtlas>(root, "txt_score");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->getContentSize(), Size(32, 12));

  auto* scroll = child<ScrollView>(root, "scroll_view");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->getContentSize(), Size(400, 300));
  EXPECT_EQ(scroll->getInnerContainerSize(), Size(400, 600));
  ASSERT_EQ(scroll->getInnerContainer()->getChildrenCount(), 2u);
  EXPECT_EQ(scroll->getInnerContainer()->getChildByName("item_1")->getPosition(), Vec2(200, 456));
  // y runs upwards, so the 600-high content in a 300-high view needs an offset of 300 - 600 = -300
  // for its top edges to meet. An item at y 456 then appears at 156.
  EXPECT_EQ(scroll->getInnerContainerPosition(), Vec2(0, -300));  // shows the top
}

TEST_F(LayoutTest, IncludedButtonsTakeThePlacementAndBringTheirTimelineUnderTheirOwnTag) {
  LoadedLayout l = LayoutReader::load("screen.csb");
  ASSERT_TRUE(l);
  Node* start = l.root->getChildByName("btn_start");
  Node* help = l.root->getChildByName("btn_help");
  ASSERT_NE(start, nullptr);
  ASSERT_NE(help, nullptr);
  EXPECT_NE(start, help);
  // This tag is also the key for the button's timeline, which is looked up by it further down.
  EXPECT_EQ(start->getTag(), 11);
  EXPECT_EQ(start->getPosition(), Vec2(0, 200));
  EXPECT_EQ(start->getLocalZOrder(), 3);
  EXPECT_EQ(start->getOpacity(), 200);
  EXPECT_EQ(start->getContentSize(), Size(200, 80));  // the included root keeps its own size
  EXPECT_FALSE(help->isVisible());
  EXPECT_NE(start->getChildByName("txt_label"), nullptr);

  // The walk a layer does: the action on a child whose tag is the child's tag.
  std::vector<std::string> found;
  // Children without a tag are passed over, since there is no key to look a timeline up by.
  for (Node* c : l.root->getChildren())
    if (c->getTag() != Node::kInvalidTag && Timeline::find(c, c->getTag())) found.push_back(c->getName());
  // Compares the whole list, so a timeline turning up on another child fails as well. The names
  // come in drawing order, because the walk follows getChildren().
  EXPECT_EQ(found, (std::vector<std::string>{"btn_start", "btn_help"}));

  Timeline* press = Timeline::find(start, 11);
  ASSERT_NE(press, nullptr);
  // The timeline waits at its first frame until something plays it.
  EXPECT_EQ(press->getCurrentFrame(), 0);
  EXPECT_FALSE(press->isPlaying());
  // Re-tagging keeps it findable under the new tag.
  press->setTag(1000);
  // The search has to go by the timeline's present tag. An index filled at load time would still
  // answer to 11.
  EXPECT_EQ(Timeline::find(start, 1000), press);
  EXPECT_EQ(Timeline::find(start, 11), nullptr);
}

TEST_F(LayoutTest, ScreenTimelineComesBackNotRunningWithFrameZeroApplied) {
  LoadedLayout l = LayoutReader::load("screen.csb");
  ASSERT_TRUE(l);
  ASSERT_NE(l.timeline, nullptr);
  EXPECT_EQ(l.timeline->getDuration(), 40);
  EXPECT_EQ(l.timeline->getCurrentFrame(), 0);
  EXPECT_FALSE(l.timeline->isPlaying());
  // Loading attaches the timeline to nothing. The caller runs it on the root, as the fixture's
  // show() does.
  EXPECT_EQ(l.timeline->getTarget(), nullptr);
  // The keys at frame 0 are applied by the load itself, so the title already has its opening look
  // before anything runs.
  EXPECT_EQ(l.root->getChildByName("txt_title")->getOpacity(), 0);  // key at frame 0
  EXPECT_EQ(l.root->getChildByName("txt_title")->getPosition(), Vec2(0, 500));

  // A document without a timeline still counts as loaded, so callers must check the timeline
  // separately from the layout.
  LoadedLayout none = LayoutReader::load("cycle_a.csb");
  ASSERT_TRUE(none);
  EXPECT_EQ(none.timeline, nullptr);
}

TEST_F(LayoutTest, UnknownKindAndMissingPictureLoadWithALogLineEachAndBitmapFontsLoad) {
  testing_support::LogCapture log;
  LoadedLayout l = LayoutReader::load("screen.csb");
  ASSERT_TRUE(l);
  Node* odd = l.root->getChildByName("odd");
  ASSERT_NE(odd, nullptr);
  // An unknown kind becomes a plain node instead of being dropped, which keeps its tag and gives
  // its children a parent.
  EXPECT_FALSE(odd->isWidget());
  EXPECT_EQ(odd->getTag(), 8);
  EXPECT_NE(odd->getChildByName("inside_odd"), nullptr);  // its children still load
  EXPECT_EQ(log.count("unknown kind \"Gizmo\""), 1);

  auto* missing = child<Sprite>(l.root, "img_missing");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getTexture(), nullptr);
  // There is no texture to measure, yet the node has a size, so a missing picture does not
  // collapse the space it was given.
  EXPECT_EQ(missing->getContentSize(), Size(10, 20));
  EXPECT_TRUE(log.contains("\"img_missing\": picture \"no_such_picture.png\" is missing"));

  auto* fnt = child<TextBMFont>(l.root, "txt_fnt");
  ASSERT_NE(fnt, nullptr);
  EXPECT_EQ(fnt->getTag(), 9);
  EXPECT_TRUE(fnt->hasFont());
  EXPECT_EQ(fnt->getString(), "AV");
  // A positive width shows that the glyphs were found and measured, beyond the font being
  // attached.
  EXPECT_GT(fnt->getContentSize().width, 0);
}

TEST_F(LayoutTest, UnloadableDocumentsGiveNoLayoutAndOneErrorLine) {
  // A row gives either a file or a text. A null file sends the text to loadFromString().
  struct Case {
    const char* label;
    const char* file;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"missing file", "no_such_layout.csb", nullptr, "not found"},
      {"bad JSON", "broken.csb", nullptr, "not valid JSON"},
      {"wrong version", "wrong_version.csb", nullptr, "version"},
      {"not an object", nullptr, "[1, 2]", "format"},
      {"wrong format", nullptr, R"({"format": "other", "version": 1, "root": {"kind": "Node"}})", "format"},
      {"root not an object", nullptr, R"({"format": "plindor-layout", "version": 1, "root": 3})", "root"},
      {"empty", nullptr, "", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // A new capture for each row, so the count of one line below belongs to that row alone.
    testing_support::LogCapture log;
    LoadedLayout l = c.file ? LayoutReader::load(c.file) : LayoutReader::loadFromString(c.text);
    EXPECT_FALSE(l) << c.label;
    EXPECT_EQ(l.timeline, nullptr) << c.label;
    // Exactly one line, so a failure is neither silent nor reported again by an outer step. It
    // also guards the index on the next line.
    ASSERT_EQ(log.lines().size(), 1u) << c.label;
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << c.label << ": " << log.lines()[0];
  }
}

TEST_F(LayoutTest, BadFieldsInsideANodeAreLoggedAndTheRestLoads) {
  testing_support::LogCapture log;
  // Nearly every entry breaks a different rule, and the checks below show what each falls back to.
  // A bad field costs only itself, never the node or the document.
  LoadedLayout l = LayoutReader::loadFromString(R"({
    "format": "plindor-layout", "version": 1,
    "root": { "kind": "Node", "name": "r", "children": [
      { "kind": "Sprite", "name": "s", "picture": "logo.png", "position": "left", "tag": 1.5,
        "opacity": 300, "scale": [2], "color": [1, 2], "z": 2,
        "frames": { "wobble": [], "scale": [ { "f": -1, "v": 1 }, { "f": 3, "v": "big" } ] } },
      7,
      { "name": "no_kind", "children": {} },
      { "kind": "Include", "name": "inc", "tag": 4, "position": [1, 2] },
      { "kind": "Include", "name": "inc_missing", "file": "no_such_layout.csb", "tag": 5 }
    ] },
    "timeline": { "fps": -5, "animations": [ { "name": "x", "start": 4, "end": 1 } ] }
  })");
  ASSERT_TRUE(l);
  Node* s = l.root->getChildByName("s");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getPosition(), Vec2(0, 0));
  // 1.5 is not a whole number. The tag is left unset instead of being cut to 1, which could match
  // another node.
  EXPECT_EQ(s->getTag(), Node::kInvalidTag);
  EXPECT_EQ(s->getOpacity(), 255);
  EXPECT_EQ(s->getScaleX(), 1);
  EXPECT_EQ(s->getColor(), Color3B::white());
  // This valid field stands after the bad ones in the same node and is still taken.
  EXPECT_EQ(s->getLocalZOrder(), 2);
  EXPECT_EQ(s->getContentSize(), Size(64, 32));
  ASSERT_NE(l.root->getChildByName("no_kind"), nullptr);
  Node* inc = l.root->getChildByName("inc");
  ASSERT_NE(inc, nullptr);
  // The include names no file, but a node still stands in for it at the given position.
  EXPECT_EQ(inc->getPosition(), Vec2(1, 2));
  Node* incMissing = l.root->getChildByName("inc_missing");
  ASSERT_NE(incMissing, nullptr);
  EXPECT_EQ(incMissing->getTag(), 5);
  // The list has five entries. The bare 7 is not an object and makes no node, while the other four
  // each make one.
  EXPECT_EQ(l.root->getChildrenCount(), 4u);
  ASSERT_NE(l.timeline, nullptr);
  // A rate of -5 cannot drive playback, so the timeline falls back to 60.
  EXPECT_FLOAT_EQ(l.timeline->getFps(), 60);
  // The range starts at 4 and ends at 1, so the animation is left out while the timeline itself
  // survives.
  EXPECT_EQ(l.timeline->findAnimation("x"), nullptr);
  for (const char* f :
       {"\"position\"", "\"tag\"", "\"opacity\"", "\"scale\"", "\"color\"", "\"wobble\"", "not an object",
        "no \"kind\"", "\"children\"", "\"file\"", "no_such_layout.csb", "\"fps\"", "\"animations\""})
    EXPECT_TRUE(log.contains(f)) << f;
}

TEST_F(LayoutTest, IncludeCycleIsCutWithAPlainNodeThatKeepsItsPlacement) {
  testing_support::LogCapture log;
  LoadedLayout l = LayoutReader::load("cycle_a.csb");
  ASSERT_TRUE(l);
  EXPECT_EQ(l.root->getName(), "a");
  Node* b = l.root->getChildByName("to_b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getTag(), 1);
  Node* back = b->getChildByName("back_to_a");
  ASSERT_NE(back, nullptr);
  // The chain runs from a to b and back to a. Had the second a been loaded, this node would hold a
  // to_b child of its own, and so on without end.
  EXPECT_EQ(back->getChildrenCount(), 0u);
  EXPECT_EQ(back->getPosition(), Vec2(5, 6));
  EXPECT_EQ(log.count("cycle"), 1);
}

TEST_F(LayoutTest, EachFileIsParsedOnceAndEveryLoadBuildsFreshNodes) {
  testing_support::TempDir dir;
  // The name is spliced between two raw strings as it stands, so it must not contain quotes or
  // backslashes.
  auto layoutWithName = [](const std::string& name) {
    return R"({"format": "plindor-layout", "version": 1, "root": {"kind": "Node", "name": ")" + name + R"("}})";
  };
  dir.write("cached.csb", layoutWithName("first"));
  // The temporary folder joins the usual ones instead of replacing them, since screen.csb and its
  // pictures are loaded further down.
  FileUtils::instance().setSearchPaths({dir.path(), testing_support::testDataDir() + "layouts", pictures.path()});
  LoadedLayout a = LayoutReader::load("cached.csb");
  // Rewriting the file between the loads is what tells a kept copy from a second read.
  dir.write("cached.csb", layoutWithName("second"));
  LoadedLayout b = LayoutReader::load("cached.csb");
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a.root, b.root);
  EXPECT_EQ(b.root->getName(), "first");  // read from the parsed copy
  // An absolute count, so the cache has to be empty when the test starts.
  EXPECT_EQ(LayoutReader::cachedFileCount(), 1u);

  LayoutReader::load("screen.csb");
  LayoutReader::load("screen.csb");
  // 1 for cached.csb, then 2 more from the first load of the screen, as included files are kept
  // too. The second load adds none.
  EXPECT_EQ(LayoutReader::cachedFileCount(), 3u);  // plus screen and button

  LayoutReader::clearCache();
  // Only clearing the cache makes the rewritten file visible.
  EXPECT_EQ(LayoutReader::load("cached.csb").root->getName(), "second");
}
