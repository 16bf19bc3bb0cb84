// The hosts' command lines: the README says what the declarations say, and
// values are read as the hosts always read them.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BalanceOptions.h"
#include "DesktopOptions.h"
#include "JvmOptions.h"
#include "SimCommand.h"
#include "SimOptions.h"

namespace {

// The README quotes code in backticks, which the declarations' texts lack, so they go before the
// two are compared.
std::string withoutBackticks(std::string s) {
  std::erase(s, '`');
  return s;
}

// The README's section on one host: from its heading to the next one.
std::string readmeSection(const std::string& heading) {
  // If the file cannot be opened, the text stays empty, the heading is not found, and the caller
  // gets an empty section.
  std::ifstream in(PLINDOR_README);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  const size_t start = text.find(heading);
  if (start == std::string::npos) return "";
  // A "###" subheading does not end the section, since the search wants a space after two hashes.
  // For the last section find gives npos, and substr clamps the huge length to the end of the
  // text.
  return text.substr(start, text.find("\n## ", start + 1) - start);
}

// Both the README and the code are reduced to this form and compared as vectors, so the order of
// the lines and options must agree as well as their wording.
struct Documented {
  std::vector<std::string> usage;    // the indented synopsis lines naming the program
  std::vector<std::string> options;  // option table rows as "name | meaning | default"
};

Documented documented(const std::string& section, const std::string& program) {
  Documented d;
  std::istringstream lines(section);
  for (std::string line; std::getline(lines, line);) {
    // The space after the name keeps "plindor" from matching a line for "plindor-sim".
    if (line.rfind("    " + program + " ", 0) == 0) d.usage.push_back(line.substr(4));
    if (line.rfind("| `--", 0) != 0) continue;
    // Cells split at each '|' that Markdown does not escape as "\|".
    std::vector<std::string> cells(1);
    // Starting at 1 skips the row's leading bar, while its closing bar opens one more, empty cell.
    // An escaped bar is added without its backslash, and ++i steps past it so it does not split
    // the cell.
    for (size_t i = 1; i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') cells.back() += line[++i];
      else if (line[i] == '|') cells.emplace_back();
      else cells.back() += line[i];
    }
    for (std::string& cell : cells) {
      // A blank cell gives npos for both, and substr(npos) would throw, hence the separate case.
      const size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
      cell = first == std::string::npos ? "" : cell.substr(first, last - first + 1);
    }
    // Drops the empty cell after the closing bar and pads a short row, so the three reads below
    // stay in range.
    cells.resize(3);
    d.options.push_back(withoutBackticks(cells[0] + " | " + cells[1] + " | " + cells[2]));
  }
  return d;
}

Documented declared(const host::CommandLine& commandLine) {
  Documented d{commandLine.usageLines(), {}};
  for (const CLI::Option* o : commandLine.options())
    d.options.push_back(host::optionSynopsis(*o) + " | " + o->get_description() + " | " + o->get_default_str());
  return d;
}

// The parser takes the first argument as the program name, so one is put in front; args is a copy,
// and the caller's list is untouched. The tests expect -1 for an accepted line and 2 for a
// rejected one.
int parse(host::CommandLine& commandLine, std::vector<const char*> args) {
  args.insert(args.begin(), "host");
  return commandLine.parse(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLine, TheReadmeSaysWhatEachHostDeclares) {
  host::DesktopOptions desktop;
  sim::SimOptions sim;
  jvm::JvmOptions java;
  balance::BalanceOptions balance;
  // The option objects stand before this table and so outlive the command lines built on them,
  // which write parsed values into them.
  const struct {
    std::string heading, program;
    host::CommandLine commandLine;
  } hosts[] = {{"## The desktop game: `plindor`", "plindor", host::desktopCommandLine(desktop)},
               {"## The headless host: `plindor-sim`", "plindor-sim", sim::simCommandLine(sim)},
               {"## The Java host: `plindor-jvm`", "plindor-jvm", jvm::jvmCommandLine(java)},
               {"## The balancing tool: `plindor-balance`", "plindor-balance", balance::BalanceCommandLine(balance)}};
  for (const auto& h : hosts) {
    const Documented readme = documented(readmeSection(h.heading), h.program);
    const Documented code = declared(h.commandLine);
    EXPECT_EQ(readme.usage, code.usage) << h.program;
    EXPECT_EQ(readme.options, code.options) << h.program;
  }
}

TEST(CommandLine, ValuesAreReadAsTheHostsAlwaysReadThem) {
  sim::SimOptions opts;
  host::CommandLine commandLine = sim::simCommandLine(opts);
  // Decimal even with a leading zero, the last of a repeated option wins.
  ASSERT_EQ(parse(commandLine, {"--seed", "010", "--window", "90x160", "--res", "a", "--res", "b", "--log"}), -1);
  // Read as octal, "010" would give 8.
  EXPECT_EQ(opts.seed, 10u);
  EXPECT_EQ(opts.common.window.width, 90);
  EXPECT_EQ(opts.common.window.height, 160);
  EXPECT_EQ(opts.common.resourceRoot, "b");
  EXPECT_TRUE(opts.common.log);
  // Neither the edition nor the data directory was given above, so these are the defaults left by
  // a successful parse.
  EXPECT_EQ(opts.common.edition, "pelby");
  EXPECT_TRUE(opts.common.dataDir.empty());

  // The first element names its type because the loop deduces the list's type from it; the bare
  // braces after it could not supply one.
  for (std::vector<const char*> bad : {std::vector<const char*>{"--seed", "-1"},
                                       {"--frame", "2.5"},
                                       {"--preview", "a.csb"},
                                       {"--window", "16x"},
                                       {"stray"}}) {
    // New options and a new command line for each bad input, so no earlier parse can affect the
    // result.
    sim::SimOptions fresh;
    host::CommandLine again = sim::simCommandLine(fresh);
    EXPECT_EQ(parse(again, bad), 2) << bad[0];
  }
}

TEST(CommandLine, TheReadmeNamesEveryScriptCommand) {
  const std::string section = readmeSection("## The headless host: `plindor-sim`");
  std::istringstream list(sim::simCommandList());
  for (std::string synopsis; std::getline(list, synopsis, ',');) {
    synopsis.erase(0, synopsis.find_first_not_of(' '));
    // The enclosing backticks demand the whole synopsis, so a longer one that merely begins the
    // same way does not count.
    EXPECT_NE(section.find("`" + synopsis + "`"), std::string::npos) << synopsis;
  }
  for (const char* field : {"`cursor`", "`focus`"}) EXPECT_NE(section.find(field), std::string::npos) << field;
}
