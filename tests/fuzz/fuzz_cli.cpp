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

void check(host::CommandLine commandLine, const host::CommonOptions& opts, const std::vector<const char*>& argv) {
  const int status = commandLine.parse(static_cast<int>(argv.size()), argv.data());
  if (status != -1 && status != 0 && status != 2) __builtin_trap();
  if (status == -1 && (opts.window.width < 1 || opts.window.height < 1)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"host"};
  std::string_view all(reinterpret_cast<const char*>(data), size);
  while (!all.empty() && args.size() < 24) {
    const size_t end = all.find('\0');
    args.emplace_back(all.substr(0, end));
    all = end == std::string_view::npos ? std::string_view() : all.substr(end + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  sim::SimOptions simOptions;
  check(sim::simCommandLine(simOptions), simOptions.common, argv);
  host::DesktopOptions desktopOptions;
  check(host::desktopCommandLine(desktopOptions), desktopOptions.common, argv);
  return 0;
}
