/*
 * Declares the options the hosts share and turns the parsed result into an engine.
 * addCommonOptions binds them to a CommonOptions by reference, so that object must outlive the
 * parsing, and configureEngine reads it afterwards. The window's text is parsed by parseWindowSize
 * both to check it and to store it.
 */
#include "HostOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

#include "CommandLine.h"
#include "GameStart.h"

namespace host {

std::optional<eng::Size> parseWindowSize(const std::string& text) {
  auto x = text.find('x');
  // Both sides of the x must hold something: "x600" and "800x" are refused here.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  char* end = nullptr;
  long w = std::strtol(text.c_str(), &end, 10);
  // The width has to end right at the x, so "80ax60" is refused.
  if (end != text.c_str() + x) return std::nullopt;
  long h = std::strtol(text.c_str() + x + 1, &end, 10);
  // Text after the height, as in "800x600x2", is refused. A number too large for long comes back
  // as LONG_MAX or LONG_MIN and fails the range test.
  if (*end != '\0' || w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
  return eng::Size(static_cast<float>(w), static_cast<float>(h));
}

void addCommonOptions(CLI::App& app, CommonOptions& opts, const std::string& dataDirDefault, bool withDemo) {
  app.add_option("--res", opts.resourceRoot,
                 "folder, or zip archive, that holds res_game/ (in an archive at its top or under assets/)")
      ->type_name("PATH")
      ->default_str("the project's Resources/");
  app.add_option("--data-dir", opts.dataDir, "writable folder for the save file")
      ->type_name("DIR")
      ->default_str(dataDirDefault);
  // Taken from opts.window before parsing, so the host must set its default size first.
  const std::string example =
      std::to_string(static_cast<int>(opts.window.width)) + "x" + std::to_string(static_cast<int>(opts.window.height));
  // The check below has already passed when this runs; value_or merely keeps the old size
  // otherwise.
  auto window = [&opts](const std::string& v) { opts.window = parseWindowSize(v).value_or(opts.window); };
  app.add_option_function<std::string>("--window", window, "window size in points")
      ->type_name("WxH")
      ->default_str(example)
      ->check(valueCheck([](const std::string& v) { return parseWindowSize(v).has_value(); },
                         "needs WxH, for example " + example));
  app.add_option("--edition", opts.edition,
                 "edition identifier handed to the game (selects layouts and what the back key does on the "
                 "main menu)")
      ->type_name("NAME")
      ->default_str(opts.edition);
  if (withDemo) app.add_flag("--demo", opts.demo, "an engine demo scene instead of the game");
  app.add_flag("--log", opts.log, "the game's debug log on standard error (otherwise warnings and errors only)");
}

void configureEngine(const CommonOptions& opts) {
  // Destroyed by shutdownGame().
  platform::createEngine(opts.resourceRoot, opts.dataDir, opts.window);
}

}  // namespace host
