#pragma once
// The writable folder of a run that was given none: fresh, below the
// system's temp folder ($TMPDIR or /tmp), and removed with everything the
// game wrote into it when the process ends, also when the game ends the
// process itself (the back key on the main menu calls exit()).
#include <string>

namespace sim {

// The folder's path; the temp folder itself (kept) if no folder can be made.
std::string makeTemporaryDataDir();

}  // namespace sim
