/*
 * Checks how property list XML becomes a tree of PlistValue, from a file through loadPropertyList
 * or from text through parsePropertyList. Both give a result that tests false on failure, so tests
 * assert it before reading from the tree. The typed getters take a key and a fallback, and much of
 * what is checked is which values convert and which give the fallback. Refused input must also
 * leave a log line that names the reason.
 */
#include <gtest/gtest.h>

#include "RejectionCases.h"
#include "TestSupport.h"
#include "eng/base/PropertyList.h"

using eng::parsePropertyList;
using eng::PlistValue;
using testing_support::LogCapture;

namespace {
std::string fixture(const std::string& name) { return testing_support::testDataDir() + "plist/" + name; }

// The body may hold no value, one or several, which lets the failure table build roots with the
// wrong number of values.
std::string plist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }
}  // namespace

TEST(PropertyList, ReadsEveryValueKind) {
  auto root = eng::loadPropertyList(fixture("values.plist"));
  ASSERT_TRUE(root);
  ASSERT_TRUE(root->isDict());
  EXPECT_EQ(root->getString("name"), "candy & co");
  EXPECT_EQ(root->find("empty")->type(), PlistValue::Type::String);
  // An empty string is a value that is present, so the fallback "x" must not replace it.
  EXPECT_EQ(root->getString("empty", "x"), "");
  // Nine billion does not fit in 32 bits, so this shows that integers are kept in 64.
  EXPECT_EQ(root->find("big")->integerValue(), 9000000000);
  EXPECT_DOUBLE_EQ(root->find("ratio")->realValue(), 0.25);
  EXPECT_TRUE(root->getBool("on"));
  // The fallback is the opposite of the stored value, so false can only have come from the file.
  EXPECT_FALSE(root->getBool("off", true));
  EXPECT_EQ(root->find("blob")->bytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_EQ(root->find("when")->type(), PlistValue::Type::Date);
  EXPECT_EQ(root->getString("when"), "2024-05-01T12:00:00Z");

  const PlistValue* list = root->find("list");
  ASSERT_TRUE(list && list->isArray());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list->items()[0].integerValue(), 1);
  EXPECT_EQ(list->items()[1].text(), "two");
  EXPECT_FLOAT_EQ(list->items()[2].getFloat("deep"), 3.0f);
  // "count" appears twice: the later value wins.
  EXPECT_EQ(root->getInt("count"), 7);
}

TEST(PropertyList, TypedReadsConvertOrFallBack) {
  auto root =
      parsePropertyList(plist("<dict><key>i</key><integer>12</integer><key>r</key><real>-2.75</real>"
                              "<key>s</key><string> 3.5 </string><key>word</key><string>abc</string>"
                              "<key>yes</key><string>YES</string><key>t</key><true/>"
                              "<key>huge</key><integer>9000000000</integer><key>inf</key><real>inf</real>"
                              "<key>arr</key><array/></dict>"));
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(root->getFloat("i"), 12.0f);
  EXPECT_EQ(root->getInt("r"), -2);  // truncates toward zero
  EXPECT_FLOAT_EQ(root->getFloat("s"), 3.5f);
  // Text converts in two steps: the spaces around 3.5 are skipped, then the number is truncated to
  // 3.
  EXPECT_EQ(root->getInt("s"), 3);
  EXPECT_EQ(root->getInt("t"), 1);
  EXPECT_TRUE(root->getBool("yes"));
  EXPECT_TRUE(root->getBool("i"));
  // Values that do not convert, or do not fit, give the fallback.
  EXPECT_FLOAT_EQ(root->getFloat("word", 9.0f), 9.0f);
  EXPECT_FALSE(root->getBool("word", false));
  // 9000000000 is above the int limit of 2147483647; it must give the fallback, not a wrapped
  // number.
  EXPECT_EQ(root->getInt("huge", -1), -1);
  EXPECT_FLOAT_EQ(root->getFloat("inf", 4.0f), 4.0f);
  EXPECT_FLOAT_EQ(root->getFloat("arr", 5.0f), 5.0f);
  // Conversion does not run towards text: the integer 12 is not turned into "12".
  EXPECT_EQ(root->getString("i", "fb"), "fb");
  EXPECT_EQ(root->getInt("missing", 8), 8);
  // Reads on a non-dict fall back too.
  EXPECT_EQ(root->find("arr")->getInt("x", 6), 6);
}

TEST(PropertyList, BareRootValueIsAccepted) {
  auto root = parsePropertyList("<array><integer>5</integer></array>");
  ASSERT_TRUE(root);
  ASSERT_TRUE(root->isArray());
  EXPECT_EQ(root->items().at(0).integerValue(), 5);
}

TEST(PropertyList, BadInputFailsWithALogLine) {
  // Each row gives a label, the input and a fragment of the log line it must cause. The overflow
  // row has twenty digits, beyond the 64-bit limit of 9223372036854775807. The base64 row has five
  // characters, which is no whole number of four-character groups. The nested row shows that one
  // bad value deep inside fails the whole parse, with no partial tree returned.
  expectAllRejected(
      {
          {"not XML", "<plist><dict>", "not valid XML"},
          {"empty", "", "not valid XML"},
          {"binary", std::string("bplist00\xd1\x01\x02", 11), "binary property lists"},
          {"empty plist", plist(""), "exactly one value"},
          {"two roots", plist("<true/><false/>"), "exactly one value"},
          {"value without key", plist("<dict><string>a</string></dict>"), "where a <key> is expected"},
          {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
          {"bad integer", plist("<integer>12abc</integer>"), "does not hold a 64-bit integer"},
          {"integer overflow", plist("<integer>99999999999999999999</integer>"), "64-bit integer"},
          {"empty integer", plist("<integer/>"), "64-bit integer"},
          {"bad real", plist("<real>one</real>"), "does not hold a number"},
          {"truncated base64", plist("<data>AAECA</data>"), "holds damaged base64"},
          {"unknown element", plist("<dict><key>a</key><color>red</color></dict>"), "is not a property list value"},
          {"nested bad value", plist("<array><array><real>x</real></array></array>"), "does not hold a number"},
      },
      [](const std::string& in) { return bool(parsePropertyList(in)); });
}

TEST(PropertyList, MissingFileFailsWithALogLine) {
  LogCapture log;
  // The fixture folder exists but this name does not, so the failure comes from reading and not
  // from parsing.
  EXPECT_FALSE(eng::loadPropertyList(fixture("none.plist")));
  EXPECT_TRUE(log.contains("cannot read"));
}
