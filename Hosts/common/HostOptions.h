#pragma once
// Command-line options shared by the hosts.
#include <optional>
#include <string>

#include "eng/base/Types.h"

namespace CLI {
class App;
}

namespace host {

struct CommonOptions {
  std::string resourceRoot = PLINDOR_DEFAULT_RES;  // folder or zip archive holding res_game/
  std::string dataDir;                             // writable folder; host picks a default before the engine starts
  eng::Size window;                                // logical window in points
  std::string edition = "pelby";
  bool demo = false;  // engine demo scene instead of the game
  bool log = false;   // the game's debug log on standard error
};

// Parses "WxH" with positive whole numbers.
std::optional<eng::Size> parseWindowSize(const std::string& text);

// Declares the options every host takes, bound to `opts`. The window's
// default is `opts.window` as it stands; `dataDirDefault` says in words where
// the save file goes without --data-dir. --demo only when `withDemo`.
void addCommonOptions(CLI::App& app, CommonOptions& opts, const std::string& dataDirDefault, bool withDemo = true);

// Makes a fresh engine (the current one from now on), points it at the
// resources and the writable folder (which the host has chosen: see
// DataFolder.h) and sets the window size the director reports.
void configureEngine(const CommonOptions& opts);

}  // namespace host
