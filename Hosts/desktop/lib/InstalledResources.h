#pragma once
// Where the desktop game finds its resources when --res does not say. The
// game in its build tree reads the project's Resources/; an installed one
// reads them beside itself (<prefix>/bin/plindor reads <prefix>/share/plindor,
// wherever the prefix was moved), else in the prefix it was installed to,
// and never the source tree.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct ResourcePlaces {
  std::string program;           // the running program's own path
  std::string builtProgram;      // where the build put it
  std::string projectResources;  // the project's Resources/
  std::string besideProgram;     // relative to the program's folder
  std::string installed;         // in the install prefix
};

// The folders to try, in order.
std::vector<std::string> resourceCandidates(const ResourcePlaces& places);

// The first candidate that holds res_game/.
std::optional<std::string> findResources(const ResourcePlaces& places);

// The running program's own path, or empty.
std::string runningProgram();

}  // namespace host
