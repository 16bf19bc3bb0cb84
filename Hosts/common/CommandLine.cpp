/*
 * Wraps a CLI11 app so that usage, help and error text are all made from the declared options. The
 * constructor sets the defaults, the host then adds its options through app(), and parse() runs
 * last and turns CLI11's exceptions into an exit status. usageLines() sorts the options by group,
 * and usage() and help() build on its lines. The number options at the end read their text with
 * readDecimal instead of CLI11's own conversion.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace host {
namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
  return out;
}

// The line of one option group that is a way to run the host of its own.
std::string modeLine(const std::string& program, const std::vector<const CLI::Option*>& group) {
  // Only the first option's needs decide what is bare: if A needs B but not C, the line reads
  // "program A B [C]". The group is never empty, because usageLines() starts each one with an
  // option.
  const auto needs = group.front()->get_needs();
  std::vector<std::string> bare{program, optionSynopsis(*group.front())}, optional;
  for (size_t i = 1; i < group.size(); ++i) {
    const bool needed = std::any_of(needs.begin(), needs.end(), [&](auto* n) { return n == group[i]; });
    (needed ? bare : optional).push_back(optionSynopsis(*group[i]));
  }
  if (!optional.empty()) bare.push_back("[" + joined(optional, " ") + "]");
  return joined(bare, " ");
}

}  // namespace

CommandLine::CommandLine(const std::string& program) : m_app(std::make_unique<CLI::App>("", program)) {
  m_app->set_help_flag("-h,--help", "this text");
  // Options copy these defaults when they are added, so this has to be set before the host
  // declares its own.
  m_app->option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// Defined here because unique_ptr needs the complete CLI::App to destroy it, and the header only
// declares that class.
CommandLine::CommandLine(CommandLine&&) noexcept = default;
CommandLine::~CommandLine() = default;

int CommandLine::parse(int argc, const char* const* argv) {
  // CLI11 derives its help and version calls from ParseError, so their handlers must stand before
  // the general one; otherwise --help would end with status 2.
  try {
    m_app->parse(argc, argv);
    return -1;
  } catch (const CLI::CallForHelp&) {
    std::fputs(help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n%s", m_app->get_name().c_str(), e.what(), usage().c_str());
    return 2;
  }
}

std::vector<const CLI::Option*> CommandLine::options() const {
  std::vector<const CLI::Option*> out;
  for (const CLI::Option* o : m_app->get_options())
    if (o != m_app->get_help_ptr()) out.push_back(o);
  return out;
}

std::vector<std::string> CommandLine::usageLines() const {
  // An option whose group was not changed carries this name and so belongs to the main line.
  const std::string& mainGroup = m_app->option_defaults()->get_group();
  std::vector<std::string> main{m_app->get_name()};
  std::vector<std::vector<const CLI::Option*>> modes;
  for (const CLI::Option* o : options()) {
    if (o->get_group() == mainGroup) {
      main.push_back("[" + optionSynopsis(*o) + "]");
      continue;
    }
    // Groups keep the order in which they first appear, and the first option declared in a group
    // becomes its front, which modeLine() takes as the name of the mode.
    auto mode = std::find_if(modes.begin(), modes.end(),
                             [&](const auto& m) { return m.front()->get_group() == o->get_group(); });
    if (mode == modes.end()) modes.push_back({o});
    else mode->push_back(o);
  }
  std::vector<std::string> lines{joined(main, " ")};
  for (const auto& m : modes) lines.push_back(modeLine(m_app->get_name(), m));
  return lines;
}

std::string CommandLine::usage() const {
  std::string out;
  // Later lines are indented by seven spaces, the width of "usage: ".
  for (const auto& line : usageLines()) out += (out.empty() ? "usage: " : "       ") + line + "\n";
  return out;
}

std::string CommandLine::help() const {
  const CLI::Option* helpFlag = m_app->get_help_ptr();
  std::vector<const CLI::Option*> all = options();
  all.push_back(helpFlag);
  size_t width = 0;
  for (const CLI::Option* o : all) width = std::max(width, optionSynopsis(*o).size());
  std::string out = usage();
  for (const CLI::Option* o : all) {
    std::string name = o == helpFlag ? "-h, --help" : optionSynopsis(*o);
    // The width was measured with "--help", 6 characters, but "-h, --help" has 10. Taking the
    // larger size keeps resize from cutting the name when all the others are short.
    name.resize(std::max(width, name.size()), ' ');
    out += "  " + name + "  " + o->get_description();
    if (!o->get_default_str().empty()) out += " (default: " + o->get_default_str() + ")";
    out += "\n";
  }
  if (!m_app->get_footer().empty()) out += m_app->get_footer() + "\n";
  return out;
}

std::string optionSynopsis(const CLI::Option& option) {
  std::string s = option.get_name();
  // A flag expects no value, so its maximum is 0 and no value name follows.
  if (option.get_expected_max() != 0) s += " " + option.get_type_name();
  return s;
}

namespace {

// Decimal only (CLI11's own number reading would take "010" as octal), no
// sign, and within the type's range.
template <class Number>
bool readDecimal(const std::string& v, Number& out) {
  const char* end = v.data() + v.size();
  const auto [stop, error] = std::from_chars(v.data(), end, out);
  // from_chars stops at the first character that is no digit, so "12x" fails on `stop`, and a
  // number too large fails on `error`. The minus is tested by itself because a signed type would
  // accept "-0".
  return !v.empty() && v[0] != '-' && error == std::errc() && stop == end;
}

// Declared on std::string so that the raw text arrives here. The text is read twice: by the check,
// which refuses a bad value with `problem`, and then by handOn, which passes the number to `take`.
template <class Number>
CLI::Option* addDecimalOption(CLI::App& app, const std::string& name, std::function<void(Number)> take,
                              const std::string& meaning, const std::string& problem) {
  auto handOn = [take](const std::string& v) {
    Number n = 0;
    if (readDecimal(v, n)) take(n);
  };
  auto isWhole = [](const std::string& v) {
    Number n = 0;
    return readDecimal(v, n);
  };
  return app.add_option_function<std::string>(name, handOn, meaning)
      ->type_name("N")
      ->check(valueCheck(isWhole, problem));
}

}  // namespace

CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, std::function<void(long)> take,
                                  const std::string& meaning) {
  return addDecimalOption<long>(app, name, std::move(take), meaning,
                                "needs a whole number from 0 to " + std::to_string(LONG_MAX));
}

CLI::Option* addSeedOption(CLI::App& app, const std::string& name, std::function<void(uint64_t)> take,
                           const std::string& meaning) {
  return addDecimalOption<uint64_t>(app, name, std::move(take), meaning,
                                    "needs a whole number from 0 to " + std::to_string(UINT64_MAX));
}

// CLI11 takes an empty string as success, so `problem` must not be empty. Both arguments are
// captured by value and live as long as the validator.
CLI::Validator valueCheck(std::function<bool(const std::string&)> ok, const std::string& problem) {
  // No description of its own: it would be appended to the value's name.
  return CLI::Validator([ok, problem](std::string& v) { return ok(v) ? std::string() : problem; }, "");
}

}  // namespace host
