// Both hosts' command lines from arbitrary bytes: the arguments are the
// input split at NUL bytes. Parsing must end in "go on" with a usable window
// size, or in a status to exit with (0 after --help, 2 after a bad argument).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopOptions.h"
#include "SimOptions.h"

namespace {

// One host's command line, declared once as the host declares it; before
// each parse its options are set back to what the declaration left them,
// so every input is parsed as if the host had just started. Declaring the
// two apps afresh per input was two thirds of the time an input took.
template <class Options>
struct Parser {
  explicit Parser(host::CommandLine (*declare)(Options&)) : commandLine(declare(options)), declared(options) {}
  Options options;
  host::CommandLine commandLine;
  const Options declared;

  void check(const std::vector<const char*>& argv, const host::CommonOptions& common) {
    options = declared;
    const int status = commandLine.parse(static_cast<int>(argv.size()), argv.data());
    if (status != -1 && status != 0 && status != 2) __builtin_trap();
    if (status == -1 && (common.window.width < 1 || common.window.height < 1)) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto* sim = new Parser<sim::SimOptions>(sim::simCommandLine);
  static auto* desktop = new Parser<host::DesktopOptions>(host::desktopCommandLine);
  std::vector<std::string> args{"host"};
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (!all.empty() && args.size() < 24) {
    const size_t end = all.find('\0');
    args.emplace_back(all.substr(0, end));
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  sim->check(argv, sim->options.common);
  desktop->check(argv, desktop->options.common);
  return 0;
}
