// The sim host's script lines as read, without running a game.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "SimCommand.h"
#include "SimRunner.h"
#include "SimTarget.h"

// Checks how script text becomes commands and frame counts, and that out-of-range input is clamped
// or refused with an error. Seconds go through framesForSeconds, single lines through
// parseSimLine, and whole streams through readScriptLine or a SimRunner. The runner test joins an
// input that never ends to a target that does nothing, so its result depends on reading alone.
TEST(SimScript, WaitsRoundUpToWholeFramesAndTheLongestStopsAtTheLargestCount) {
  struct Case {
    double seconds;
    long frames;
  };
  // At 60 frames a second 0.001 s is 0.06 of a frame and still costs one. 1e17 s gives 6e18
  // frames, which a 64-bit long holds; 1e18 s would give 6e19, so the count stops at LONG_MAX.
  for (Case c : {Case{0, 0}, Case{1.0, 60}, Case{1.0 / 60, 1}, Case{0.001, 1}, Case{4.5, 270},
                 Case{1e17, 6000000000000000000L}, Case{1e18, LONG_MAX}, Case{8.4e55, LONG_MAX}}) {
    EXPECT_EQ(sim::framesForSeconds(c.seconds), c.frames) << c.seconds;
  }
}

TEST(SimScript, AWaitOrACountOfFramesIsAnHourAtMost) {
  std::string error;
  for (const char* line : {"wait 3600", "frames 216000", "wait 0", "frames 0"})
    EXPECT_TRUE(sim::parseSimLine(line, 1, error).has_value()) << line << ": " << error;
  EXPECT_EQ(sim::framesForSeconds(sim::kLongestWaitSeconds), sim::kMostFrames);
  // 3600.01 s is 216000.6 frames, just past the limit of 3600 x 60 = 216000. The huge values must
  // fail the same range check rather than be cut down to the limit.
  for (const char* line : {"wait 3600.01", "wait 1e300", "wait 84444444444444444444444444444444444444444444444444444.5",
                           "frames 216001", "frames 99999999999999999999999", "frames -1", "wait -0.5"}) {
    EXPECT_FALSE(sim::parseSimLine(line, 1, error).has_value()) << line;
    EXPECT_NE(error.find("from 0 to"), std::string::npos) << line << ": " << error;
  }
}

TEST(SimScript, PointsAreFiniteAndBoundedAndCellsAreWholeNumbersAnIntHolds) {
  std::string error;
  struct Case {
    const char* line;
    float x, y;
  };
  // Finite coordinates beyond a million either way are pulled back to that bound, not refused:
  // -1000001 becomes -1e6, while 999999 passes unchanged.
  for (Case c : {Case{"tap 1e30 -1e30", 1e6f, -1e6f}, Case{"hover -1e300 1e300", -1e6f, 1e6f},
                 Case{"down 12.5 -3", 12.5f, -3}, Case{"move 999999 -1000001", 999999, -1e6f}}) {
    auto cmd = sim::parseSimLine(c.line, 1, error);
    ASSERT_TRUE(cmd.has_value()) << c.line << ": " << error;
    EXPECT_EQ(cmd->x, c.x) << c.line;
    EXPECT_EQ(cmd->y, c.y) << c.line;
  }
  // 1e999 overflows a double to infinity, unlike 1e300 above. 4294967299 is 2^32 + 3, which would
  // pass as column 3 if it were cut to 32 bits.
  for (const char* line :
       {"tap nan 0", "up 0 inf", "tap 1e999 0", "tap-cell 4294967299 0", "tap-cell 0 -2147483649", "tap-cell 1.5 2"})
    EXPECT_FALSE(sim::parseSimLine(line, 1, error).has_value()) << line;
  auto cell = sim::parseSimLine("tap-cell 2147483647 -2147483648", 1, error);
  ASSERT_TRUE(cell.has_value()) << error;
  EXPECT_EQ(cell->column, INT_MAX);
  EXPECT_EQ(cell->row, INT_MIN);
}

namespace {

// Standard input that never ends a line (as /dev/zero), counting what was
// taken from it.
class EndlessInput : public std::streambuf {
 public:
  size_t taken() const { return m_taken; }

 protected:
  // Counts a whole block at each refill, however little of it is read afterwards.
  int_type underflow() override {
    m_block.fill('x');
    m_taken += m_block.size();
    setg(m_block.data(), m_block.data(), m_block.data() + m_block.size());
    return traits_type::to_int_type('x');
  }

 private:
  std::array<char, 4096> m_block{};
  size_t m_taken = 0;
};

// Nothing runs: a line too long is refused before it is read whole.
class NoGame : public sim::SimTarget {
 public:
  void launch() override {}
  void enterBackground() override {}
  void enterForeground() override {}
  nlohmann::ordered_json state() override { return {}; }
  std::optional<eng::Vec2> nodeCentre(const std::string&) override { return std::nullopt; }
  std::optional<eng::Vec2> cellCentre(int, int) override { return std::nullopt; }
};

}  // namespace

TEST(SimScript, ALineIsReadUpToItsLimitAndNoFurther) {
  EndlessInput endless;
  std::istream in(&endless);
  NoGame game;
  std::ostringstream out, err;
  sim::SimRunner runner(game, out, err);
  EXPECT_EQ(runner.run(in), 2);
  EXPECT_EQ(err.str(), "plindor-sim: line 1: longer than 8192 bytes\n");
  // Input is taken in blocks of 4096, so finding the byte after the 8192nd may cost a third block:
  // 12288 at most.
  EXPECT_LE(endless.taken(), sim::SimRunner::kLongestLine + 4096);

  // Up to the limit a line is a line, with or without its end.
  for (const std::string& last : {std::string(""), std::string("\n")}) {
    std::istringstream lines("# " + std::string(sim::SimRunner::kLongestLine - 2, 'c') + "\n#\n# end" + last);
    std::string line;
    // Starts true so that readScriptLine has to clear it; left untouched, the loop would stop
    // before recording a size.
    bool tooLong = true;
    std::vector<size_t> sizes;
    while (sim::readScriptLine(lines, line, tooLong) && !tooLong) sizes.push_back(line.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{sim::SimRunner::kLongestLine, 1, 5}));
  }
}
