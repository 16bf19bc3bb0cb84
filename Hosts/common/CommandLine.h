#pragma once
// A host's command line, declared once on a CLI11 app: each option's name,
// value name, meaning and default (in words) live in its declaration, and
// the usage lines, --help and the error messages are made from that.
//
// The options of the default group make the first usage line. An option
// group of its own is another way to run the host: its first option names
// it, the options that one needs are written bare, the others in one bracket.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace host {

class CommandLine {
 public:
  // -h and --help; a repeated option's last value wins.
  explicit CommandLine(const std::string& program);
  CommandLine(CommandLine&&) noexcept;
  ~CommandLine();

  CLI::App& app() { return *m_app; }

  // Parses the arguments into what the options bind. Returns -1 to go on;
  // otherwise the status to exit with: 0 after --help or a version flag (the
  // help or the version on standard output), 2 after a bad argument (what is
  // wrong and the usage on standard error).
  int parse(int argc, const char* const* argv);

  // Every option but --help, in the order declared.
  std::vector<const CLI::Option*> options() const;
  // One line per way to run the host: "plindor [--res PATH] ...".
  std::vector<std::string> usageLines() const;
  std::string help() const;

 private:
  std::string usage() const;
  std::unique_ptr<CLI::App> m_app;
};

// "--name VALUE", or "--name" for a flag.
std::string optionSynopsis(const CLI::Option& option);

// A check of an option's value: `problem` is the error when `ok` says no.
CLI::Validator valueCheck(std::function<bool(const std::string&)> ok, const std::string& problem);

// An option whose value is a whole number from 0 to LONG_MAX (decimal),
// handed to `take`; a larger one is a bad argument.
CLI::Option* addWholeNumberOption(CLI::App& app, const std::string& name, std::function<void(long)> take,
                                  const std::string& meaning);
// The same for a seed: 0 to 2^64 - 1.
CLI::Option* addSeedOption(CLI::App& app, const std::string& name, std::function<void(uint64_t)> take,
                           const std::string& meaning);

}  // namespace host
