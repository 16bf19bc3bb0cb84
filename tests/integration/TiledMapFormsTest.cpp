// The game on its map as the Tiled editor often writes it: each tile set in
// a bare external ".tsx" (no columns, no tile count, no picture size) and the
// board's layers inside nested group layers. The same seeded play on a copy
// of the resources holding that map must print the same state lines and take
// the same screenshot as on today's map; moving the group must show.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "SeenOpenersSave.h"
#include "TestSupport.h"
#include "eng/tilemap/TmxMapData.h"

namespace {
namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Moves each embedded tile set of `tmx` into `folder`/sets/NAME.tsx, left
// with only its name, tile size, picture name and tiles, and wraps all layers
// in a group "board" holding a group "cells" (with `cellsAttrs`).
std::string rewriteMap(const std::string& tmx, const std::string& folder, const std::string& cellsAttrs) {
  static const std::regex tileset(
      R"re(<tileset firstgid="(\d+)" name="([^"]+)" tilewidth="(\d+)" tileheight="(\d+)"[^>]*>([\s\S]*?)</tileset>)re");
  static const std::regex image(R"re(<image source="([^"]+)"[^>]*/>)re");
  std::string out;
  auto at = tmx.cbegin();
  for (std::sregex_iterator it(tmx.begin(), tmx.end(), tileset), end; it != end; ++it) {
    const std::smatch& m = *it;
    const std::string name = m[2];
    const std::string body = std::regex_replace(m[5].str(), image, R"(<image source="../$1"/>)");
    writeFile(folder + "sets/" + name + ".tsx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset name=\"" + name +
                                                    "\" tilewidth=\"" + m[3].str() + "\" tileheight=\"" + m[4].str() +
                                                    "\">" + body + "</tileset>\n");
    out.append(at, m[0].first);
    out += "<tileset firstgid=\"" + m[1].str() + "\" source=\"sets/" + name + ".tsx\"/>";
    at = m[0].second;
  }
  out.append(at, tmx.cend());
  const size_t first = out.find("<layer ");
  const size_t last = out.rfind("</layer>");
  if (first == std::string::npos || last == std::string::npos) return {};
  out.insert(last + 8, "\n </group>\n </group>");
  out.insert(first, "<group name=\"board\">\n <group name=\"cells\" " + cellsAttrs + ">\n");
  return out;
}

// A copy of the resources whose map is rewritten as above.
struct RewrittenResources {
  testing_support::TempDir root;
  std::string map() const { return root.file("res_game/map/map_1001.tmx"); }
  explicit RewrittenResources(const std::string& cellsAttrs) {
    fs::copy(testing_support::resourceRootDir(), root.path(), fs::copy_options::recursive);
    const std::string rewritten = rewriteMap(readFile(map()), root.file("res_game/map/"), cellsAttrs);
    fs::remove(map());
    writeFile(map(), rewritten);
  }
};

// Starts a game, clears a few groups and prints the state; the screenshot is
// taken with the board at rest.
std::string playScript(const std::string& screenshot) {
  return "wait 4.2\ntap-node 10/btn_start\nwait 4\nstate\n"
         "tap-cell 0 9\nwait 3\ntap-cell 4 4\nwait 3\ntap-cell 7 2\nwait 3\nstate\n"
         "screenshot " +
         screenshot + "\n";
}

struct SimPlay {
  int status = -1;
  std::string out;
  std::string screenshot;  // the PNG's bytes
};

SimPlay play(const std::string& resources) {
  testing_support::TempDir dir;
  dir.write("script.txt", playScript(dir.file("shot.png")));
  const std::string cmd = seenOpenersSaveCommand(dir.file("Plindor.sav")) + PLINDOR_SIM_BINARY +
                          " --seed 5 --data-dir " + dir.path() + (resources.empty() ? "" : " --res " + resources) +
                          " --script " + dir.file("script.txt") + " 2>/dev/null";
  SimPlay r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.screenshot = readFile(dir.file("shot.png"));
  return r;
}

}  // namespace

TEST(TiledMapForms, TheGamePlaysTheSameOnBareExternalSetsAndABoardInsideGroups) {
  RewrittenResources copy("");
  // The copy really is in the other form.
  const std::string text = readFile(copy.map());
  EXPECT_EQ(text.find("columns="), std::string::npos);
  EXPECT_EQ(text.find("<image"), std::string::npos);
  const std::string tsx = readFile(copy.root.file("res_game/map/sets/board.tsx"));
  EXPECT_EQ(tsx.find("columns="), std::string::npos);
  EXPECT_EQ(tsx.find("width=\"144\""), std::string::npos);
  auto data = eng::TmxMapData::loadFile(copy.map());
  ASSERT_TRUE(data);
  ASSERT_EQ(data->groups.size(), 2u);
  ASSERT_TRUE(data->layer("map_tag"));
  EXPECT_EQ(data->layer("map_tag")->group, 1);
  EXPECT_EQ(data->tilesets.at(0).columns, 0) << "left to the loaded picture";

  const SimPlay today = play("");
  const SimPlay rewritten = play(copy.root.path());
  ASSERT_EQ(today.status, 0);
  ASSERT_EQ(rewritten.status, 0);
  // The play went somewhere: the last state line has a score and a board.
  const auto last = nlohmann::json::parse(today.out.substr(today.out.rfind('{')));
  EXPECT_GT(last.at("score").get<int>(), 0) << today.out;
  EXPECT_TRUE(last.at("input").get<bool>()) << today.out;
  EXPECT_EQ(rewritten.out, today.out);
  ASSERT_GT(today.screenshot.size(), 1000u);
  EXPECT_TRUE(rewritten.screenshot == today.screenshot) << "the screenshots differ";

  // The group's offset reaches the picture and nothing else: the board's
  // cells and touches follow the map node, not its layers.
  RewrittenResources moved("offsetx=\"6\"");
  const SimPlay shifted = play(moved.root.path());
  ASSERT_EQ(shifted.status, 0);
  EXPECT_EQ(shifted.out, today.out);
  EXPECT_FALSE(shifted.screenshot == today.screenshot) << "moving the group changed nothing";
}
