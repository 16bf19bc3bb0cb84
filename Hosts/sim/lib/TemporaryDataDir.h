#pragma once
// The writable folder of a run that was given none: fresh, below the
// system's temp folder ($TMPDIR or /tmp), and removed with everything the
// game wrote into it when the process ends, also when the game ends the
// process itself (the back key on the main menu calls exit()) and, when
// asked, when a signal ends it.
#include <string>

namespace sim {

// The folder's path; the temp folder itself (kept) if no folder can be made.
std::string makeTemporaryDataDir();

// The folders made go also when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the
// process (each still ends it, as by default). For a program of its own: a
// signal it ignores or handles already is left alone, but a host inside a
// Java VM, whose VM handles them, does not call this.
void removeTemporaryDataDirsOnSignals();

}  // namespace sim
