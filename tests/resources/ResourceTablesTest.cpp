// The shipped tables and scripts point at things that exist: Npc.csv rows at
// layouts, animations, pictures and particle bursts; drop lists at reward
// types the game grants; scripts at head pictures and other scripts, with
// lines that fit the boxes that show them.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "ResourceFixture.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

using namespace eng;
using resource_test::ResourceFixture;
using resource_test::split;

namespace {

// Loads six tables into the shared CSV reader before each table test, turning warnings and errors
// logged on the way into failures. The tests then read cells by row and column, both by number,
// and hand the file names found there to the fixture's quiet loaders. What a row must hold depends
// on its kind, and drop lists go through one checker that has a test of its own. The script test
// stands apart: it uses the plain resource fixture and measures script lines against the layouts
// that show them.
class Tables : public ResourceFixture {
 protected:
  CSVFileReader* csv = CSVFileReader::Instance();

  void SetUp() override {
    // Goes first: it sets the resource root and search paths that bare names such as "Npc.csv"
    // rely on.
    ResourceFixture::SetUp();
    testing::internal::CaptureStdout();  // tables print themselves as they load
    const auto complaints = complaintsOf([&] {
      csv->LoadTable(CSVTable_Npc, "Npc.csv");
      csv->LoadTable(CSVTable_MapLevel, "MapLevel.csv");
      csv->LoadTable(CSVTable_NameXing, "NameXing.csv");
      csv->LoadTable(CSVTable_NameMing, "NameMing.csv");
      csv->LoadTable(CSVTable_Box, "Box.csv");
      csv->LoadTable(CSVTable_QianDao, "QianDao.csv");
    });
    // Ends the capture before any failure is added: gtest prints failures to standard output too,
    // and they would be swallowed with the tables' text. The captured text itself is dropped.
    testing::internal::GetCapturedStdout();
    for (const auto& line : complaints) ADD_FAILURE() << line;
  }

  std::string cell(CSVTable t, int row, int col) const { return csv->GetTableData(t, row, col); }
  // Column 2 decides which other columns of an Npc row matter: kind 1 uses a layout, 2 and 5 a
  // particle file, 3 and 4 a picture.
  int kind(int row) const { return csv->GetTableDataInt(CSVTable_Npc, row, 2); }

  // Empty when the drop list is pairs of whole numbers with types 1 to 3
  // and boxes of kinds in the box table; else what is wrong.
  std::string dropListProblem(const std::string& list) const {
    // Asked before splitting, since an empty text splits into one empty part and would be reported
    // as lacking a partner.
    if (BaseUtil::strIsNULL(list.c_str())) return "is empty";
    const auto parts = split(list, '-');
    // Two dashes in a row or one at the end also make a part, an empty one: "1--2" gives "1", ""
    // and "2", three parts, and is turned away here.
    if (parts.size() % 2 != 0) return "has a number without a partner";
    if (parts.size() > 32) return "is longer than 32 numbers";
    for (const auto& p : parts) {
      // An empty part still gets this far when the count is even, as in "1-". It would pass the
      // digit loop untouched and make std::stoi throw.
      if (p.empty() || p.size() > 31) return "has an empty or overlong number";
      // std::stoi alone would read "12x" as 12, so each character is checked. The cast keeps
      // std::isdigit defined for bytes above 127.
      for (char ch : p)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return "has a part that is no whole number: " + p;
    }
    // Parts go in pairs of type and value: "1-10-3-1" is type 1 with value 10, then type 3 with
    // value 1, a row of the box table.
    for (size_t i = 0; i < parts.size(); i += 2) {
      const int type = std::stoi(parts[i]), value = std::stoi(parts[i + 1]);
      if (type < 1 || type > 3) return "has the unknown type " + parts[i];
      if (value < 1) return "grants nothing with " + parts[i] + "-" + parts[i + 1];
      // Rows count from 1, so a value equal to the row count still names the last box.
      if (type == 3 && value > csv->GetTableRowCount(CSVTable_Box)) return "names a box kind with no row";
    }
    return "";
  }
};

}  // namespace

TEST_F(Tables, EveryTableHasRowsAndLevelsHavePointsToGain) {
  // Without this, the row loops below would pass on an empty table by checking nothing.
  for (CSVTable t :
       {CSVTable_Npc, CSVTable_MapLevel, CSVTable_NameXing, CSVTable_NameMing, CSVTable_Box, CSVTable_QianDao})
    EXPECT_GT(csv->GetTableRowCount(t), 0) << "table " << t;
  for (int row = 1; row <= csv->GetTableRowCount(CSVTable_MapLevel); ++row)
    EXPECT_GT(csv->GetTableDataInt(CSVTable_MapLevel, row, 2), 0) << "level " << row;
  for (CSVTable t : {CSVTable_NameXing, CSVTable_NameMing})
    for (int row = 1; row <= csv->GetTableRowCount(t); ++row) EXPECT_FALSE(cell(t, row, 1).empty()) << row;
}

TEST_F(Tables, NpcRowsTheBoardLoadsAreCompleteAndPointAtRealFiles) {
  // Fatal, because the loops below read rows 1 to 15 whatever the table holds.
  ASSERT_GE(csv->GetTableRowCount(CSVTable_Npc), 15);
  struct Expected {
    int first, last;
    std::set<int> kinds;
  };
  // Rows 6 to 10 are in no range here; for them the switch below only asks that the kind be one it
  // knows.
  for (const Expected& e :
       {Expected{1, 5, {1}}, Expected{11, 11, {3}}, Expected{12, 14, {4}}, Expected{15, 15, {2, 5}}})
    for (int row = e.first; row <= e.last; ++row) EXPECT_TRUE(e.kinds.count(kind(row))) << "row " << row;

  for (int row = 1; row <= 15; ++row) {
    SCOPED_TRACE("Npc.csv row " + std::to_string(row));
    const std::string file = cell(CSVTable_Npc, row, 3), anim = cell(CSVTable_Npc, row, 4),
                      picture = cell(CSVTable_Npc, row, 5);
    switch (kind(row)) {
      case 1: {
        // Reports the layout's warnings by itself; the fatal check after it guards the uses of the
        // root, and ends the whole test, later rows included.
        LoadedLayout l = loadLayout(file);
        ASSERT_TRUE(l) << file;
        // The paint menu's tap test and the candy's collision box use these.
        EXPECT_EQ(l.root->getContentSize(), Size(72, 72));
        EXPECT_EQ(l.root->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_NE(dynamic_cast<ImageView*>(l.root->getChildByName("img_icon")), nullptr);
        EXPECT_NE(l.root->getChildByName("img_select"), nullptr);
        Node* hit = l.root->getChildByName("size");
        ASSERT_NE(hit, nullptr);
        EXPECT_GT(hit->getContentSize().width, 0);
        // The animation is optional, but a name given must exist in the layout's own timeline.
        if (!BaseUtil::strIsNULL(anim.c_str())) {
          ASSERT_NE(l.timeline, nullptr) << "no timeline for " << anim;
          EXPECT_NE(l.timeline->findAnimation(anim), nullptr) << anim;
        }
        if (!BaseUtil::strIsNULL(picture.c_str())) {
          EXPECT_TRUE(pictureLoadsQuietly(picture)) << picture;
        }
        const int burst = csv->GetTableDataInt(CSVTable_Npc, row, 6);
        // The burst is a row number in this same table. Its range is settled first, so that kind()
        // is asked only about rows that exist.
        const bool inTable = burst >= 1 && burst <= csv->GetTableRowCount(CSVTable_Npc);
        EXPECT_TRUE(inTable && (kind(burst) == 2 || kind(burst) == 5))
            << "the death burst " << burst << " is no particle row";
        break;
      }
      case 2:
      case 5: {
        ParticleSystem* p = nullptr;
        const auto complaints = complaintsOf([&] { p = ParticleSystem::create(file); });
        EXPECT_NE(p, nullptr) << file;
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(complaints.empty()) << complaints.front();
        break;
      }
      case 3:
      case 4: EXPECT_TRUE(pictureLoadsQuietly(picture)) << picture; break;
      default: ADD_FAILURE() << "unknown kind " << kind(row);
    }
  }
}

TEST_F(Tables, SignInDaysAndBoxesCarryValidDropLists) {
  const int days = csv->GetTableRowCount(CSVTable_QianDao);
  ASSERT_GT(days, 0);
  for (int row = 1; row <= days; ++row) {
    EXPECT_FALSE(cell(CSVTable_QianDao, row, 1).empty()) << "day " << row << " has no label";
    const std::string problem = dropListProblem(cell(CSVTable_QianDao, row, 2));
    EXPECT_TRUE(problem.empty()) << "day " << row << ": " << problem;
  }
  for (int row = 1; row <= csv->GetTableRowCount(CSVTable_Box); ++row) {
    EXPECT_GT(csv->GetTableDataInt(CSVTable_Box, row, 4), 0) << "box " << row << " never opens";
    const std::string problem = dropListProblem(cell(CSVTable_Box, row, 3));
    EXPECT_TRUE(problem.empty()) << "box " << row << ": " << problem;
  }

  // The calendar has one cell per day of the cycle.
  LoadedLayout l = loadLayout("qiandao_menu.csb");
  ASSERT_TRUE(l);
  for (int day = 1; day <= days; ++day)
    EXPECT_NE(l.root->getChildByName("day_" + std::to_string(day)), nullptr) << "day_" << day;
  // One cell too many fails as well: with 7 rows, day_7 must exist and day_8 must not. Table and
  // layout have to change together.
  EXPECT_EQ(l.root->getChildByName("day_" + std::to_string(days + 1)), nullptr);
}

TEST_F(Tables, DropListCheckRejectsWhatTheGameCannotGrant) {
  EXPECT_EQ(dropListProblem("1-10-3-1"), "");
  // In order: no list, an odd count, an unknown type, a zero value, a non-digit, an empty part
  // that makes the count odd, and a box beyond the table.
  for (const char* bad : {"null", "1-10-3", "4-1", "1-0", "1-x", "1--2", "3-99"})
    EXPECT_NE(dropListProblem(bad), "") << bad;
}

TEST_F(ResourceFixture, ScriptsNameRealHeadsAndScriptsAndTheirLinesFitTheirBoxes) {
  LoadedLayout dialog = loadLayout("dialog_menu.csb");
  LoadedLayout select = loadLayout("select_menu.csb");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(select);
  auto* desc = dynamic_cast<Text*>(dialog.root->getChildByName("txt_desc"));
  Node* box = dialog.root->getChildByName("img_box");
  Node* item = select.root->getChildByName("scroll_item");
  // A missing item leaves the choice null too, so the one assertion on it also covers the later
  // use of the item.
  auto* choice = item ? dynamic_cast<Text*>(item->getChildByName("txt_desc")) : nullptr;
  ASSERT_NE(desc, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_NE(choice, nullptr);
  // Text from layouts does not wrap, so each line must fit on one line; a
  // choice leaves room at the right for its mark.
  const float lineRoom = box->getContentSize().width - 60;
  const float choiceRoom = item->getContentSize().width - 200;
  // Measures the text as a fresh label in the font and size of the layout's own, leaving that one
  // unchanged.
  auto width = [](const Text* style, const std::string& s) {
    return Text::create(s, style->getFontName(), style->getFontSize())->getContentSize().width;
  };

  const std::set<std::string> builtInActions = {"null", "continue", "main_menu", "teach_start_game"};
  const std::set<std::string> markers = {"img_hot", "img_lock", "img_new", "img_wanjie"};
  int dialogLines = 0;
  for (const char* script : {"teach_001.s", "recommend_001.s"}) {
    std::string text;
    ASSERT_TRUE(FileUtils::instance().readString(script, text)) << script;
    for (const std::string& line : split(text, '\n')) {
      const size_t open = line.find('('), close = line.find(')');
      // Blank lines, # lines and lines without both brackets carry no command to check.
      if (line.empty() || line[0] == '#' || open == std::string::npos || close == std::string::npos) continue;
      const std::string command = line.substr(0, open);
      // Arguments run from the first "(" to the first ")" and are not trimmed. A comma inside
      // spoken text splits it, and the count checks below then fail.
      const auto args = split(line.substr(open + 1, close - open - 1), ',');
      SCOPED_TRACE(std::string(script) + ": " + line);
      if (command == "DialogShow") {
        // Fatal, as the arguments are indexed next.
        ASSERT_EQ(args.size(), 3u);
        ++dialogLines;
        EXPECT_LE(width(desc, args[1]), lineRoom);
        if (!BaseUtil::strIsNULL(args[2].c_str())) {
          EXPECT_TRUE(pictureLoadsQuietly(args[2] + ".png")) << "head " << args[2];
        }
      } else if (command == "MsgShow") {
        ASSERT_EQ(args.size(), 1u);
        EXPECT_LE(width(desc, args[0]), lineRoom);  // shown in the dialogue box too
      } else if (command == "SelectAdd") {
        ASSERT_GE(args.size(), 2u);
        EXPECT_LE(width(choice, args[0]), choiceRoom);
        if (!builtInActions.count(args[1])) {
          EXPECT_TRUE(FileUtils::instance().isResourceFile(args[1] + ".s")) << "no script " << args[1];
        }
        if (args.size() > 2) {
          EXPECT_TRUE(markers.count(args[2])) << "unknown marker " << args[2];
        }
      }
    }
  }
  // If no line were recognised as dialogue, the checks above would pass without having looked at
  // any.
  EXPECT_GT(dialogLines, 0);
}
