/*
 * Checks that CSV text loaded into a numbered table slot can be read back as text, integer or
 * float, and how a single line is split into cells. The fixture's load writes the text to t.csv,
 * has the shared reader load it into a slot and keeps what was printed meanwhile. Row 0 is the
 * header and data starts at row 1, while the row count leaves the header out.
 */
#include <gtest/gtest.h>

#include "Base/CSVFileReader.h"
#include "BaseFixtures.h"

namespace {

struct CsvTables : base_test::FolderFixture {
  CSVFileReader* r = CSVFileReader::Instance();
  // The capture must be ended before the next load, since gtest allows one stdout capture at a
  // time.
  void load(const std::string& text, CSVTable id = CSVTable_7) {
    res.write("t.csv", text);
    testing::internal::CaptureStdout();  // the table is printed as it loads
    r->LoadTable(id, "t.csv");
    printed = testing::internal::GetCapturedStdout();
  }
  std::string printed;
};

TEST_F(CsvTables, CellsReadAsTextIntegerAndFloat) {
  load("id,name,val\n1,Null,12abc\n2,x,-3\n3,\"x,y\",2.5\n");
  EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 3);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 0, 0), "id");
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 1, 1), 0);  // "Null"
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 1, 2), 12);
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 2, 2), -3);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 3, 1), "x,y");
  EXPECT_FLOAT_EQ(r->GetTableDataFloat(CSVTable_7, 3, 2), 2.5f);
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 3, 2), 2);
  // In a loaded table a column or row out of range reads as "". Null is the answer for a slot that
  // holds no table.
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 1, 99), "");
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 1, 99), 0);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 4, 0), "");
  EXPECT_STREQ(r->GetTableData(CSVTable_7, -1, 0), "");
  EXPECT_NE(printed.find("CSVParse::openFile--> t.csv \n"), std::string::npos);
  EXPECT_NE(printed.find("id  name  val  \n"), std::string::npos);
}

TEST_F(CsvTables, LineEndsBlankLinesAndHeaderOnlyFiles) {
  // The middle line holds a lone CR and still takes row 1, so "1,2" is row 2. Its last cell is
  // "2\r", which reads as 2.
  load("a,b\r\n\r\n1,2\r\n");
  EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 2);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 0, 1), "b\r");  // CR stays in the last cell
  EXPECT_EQ(r->GetTableDataInt(CSVTable_7, 2, 1), 2);
  load("a,b\n\n1,2");  // a blank line is a row with no cells; no final line feed
  EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 2);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 1, 0), "");
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 2, 1), "2");
  load("only,header\n");
  EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 0);
  EXPECT_STREQ(r->GetTableData(CSVTable_7, 0, 0), "only");
}

TEST_F(CsvTables, UnknownIdsEmptySlotsAndMissingFilesAreSafe) {
  EXPECT_EQ(r->GetTableData(CSVTable_6, 0, 0), nullptr);
  EXPECT_EQ(r->GetTableDataInt(CSVTable_6, 0, 0), 0);
  EXPECT_EQ(r->GetTableDataFloat(CSVTable_6, 0, 0), 0.0f);
  const auto bad = static_cast<CSVTable>(10);
  r->LoadTable(bad, "t.csv");
  EXPECT_EQ(r->GetTableData(bad, 0, 0), nullptr);
  EXPECT_EQ(r->GetTableRowCount(static_cast<CSVTable>(-1)), 0);
  r->FreeTable(bad);

  testing_support::LogCapture log;
  r->LoadTable(CSVTable_Npc, "nope.csv");
  EXPECT_TRUE(log.contains("CSVParse::openFile, cannot read nope.csv"));
  // A failed load still leaves an empty table in the slot, so cells read as "" and not as null.
  EXPECT_EQ(r->GetTableRowCount(CSVTable_Npc), 0);
  EXPECT_STREQ(r->GetTableData(CSVTable_Npc, 0, 0), "");
}

TEST_F(CsvTables, EmptyAndHeaderOnlyTablesAreLoggedAsLoudlyAsMissingOnes) {
  // Without rows every candy or level the table describes is gone: as bad
  // as a missing file, and said as loudly.
  for (const char* text : {"", "id,name,points\n", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(text));
    // Made anew for each text, so an error logged in the previous round cannot satisfy the check.
    testing_support::LogCapture log;
    load(text);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "t.csv has no data rows")) << log.lines().size();
    EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 0);
  }
  testing_support::LogCapture log;
  load("id\n1\n");
  EXPECT_FALSE(log.contains("no data rows"));
  r->LoadTable(CSVTable_7, "missing.csv");
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "cannot read missing.csv"));
}

TEST_F(CsvTables, ReloadReplacesTheTable) {
  load("h\n1\n");
  load("h\n1\n2\n");
  // 2 and not 3: the second load replaces the first one's rows instead of adding to them.
  EXPECT_EQ(r->GetTableRowCount(CSVTable_7), 2);
  r->FreeTable(CSVTable_7);
  EXPECT_EQ(r->GetTableData(CSVTable_7, 0, 0), nullptr);
}

TEST(CsvSplit, FieldRules) {
  struct Case {
    const char* line;
    std::vector<std::string> cells;
  };
  // A quote is special only at the start of a field; further in it is plain text, as in the row
  // with "b". Inside quotes a doubled quote stands for one, and a quote left open runs to the end
  // of the line. An empty line has no cells, but a trailing comma adds an empty one.
  const Case cases[] = {
      {"", {}},
      {"a,b,", {"a", "b", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"ab\"cd,e", {"abcd", "e"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"open,quote", {"open,quote"}},
      {" a \"b\" ,c", {" a \"b\" ", "c"}},
      {"\"\"", {""}},
  };
  CSVParse p;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> row;
    p.split(row, c.line);
    EXPECT_EQ(row, c.cells);
  }
}

}  // namespace
