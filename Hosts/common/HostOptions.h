#pragma once
// Command-line options shared by the hosts.
#include <optional>
#include <string>
#include <vector>

#include "eng/base/Types.h"

namespace host {

struct CommonOptions {
  std::string resourceRoot = PLINDOR_DEFAULT_RES;  // holds res_game/
  std::string dataDir;                             // writable folder; host picks a default
  eng::Size window;                                // logical window in points
  std::string edition = "pelby";
  bool demo = false;                               // engine demo scene instead of the game
};

// Parses "WxH" with positive whole numbers.
std::optional<eng::Size> parseWindowSize(const std::string& text);

// Takes the common option at args[i] (and its value), advancing i.
// Returns false when args[i] is not a common option; sets `error` when it
// is one but its value is missing or bad.
bool takeCommonOption(const std::vector<std::string>& args, size_t& i, CommonOptions& opts,
                      std::string& error);

// The game's folder under $XDG_DATA_HOME (or ~/.local/share), created.
std::string defaultDataDir();

// Makes a fresh engine (the current one from now on), points it at the
// resources and the writable folder and sets the window size the director
// reports.
void configureEngine(const CommonOptions& opts);

}  // namespace host
