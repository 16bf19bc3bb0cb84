#pragma once
// How the game is left from its main menu, by edition: some editions end the
// process, some ask their host to close the application, and the others
// offer no way out there (their host's own controls close them).
#include <string>

enum class EditionLeave { Stays, EndsProcess, AsksHostToClose };

EditionLeave EditionLeaveOf(const std::string& edition);

// Leaves as the current edition says (the host ends the run after this
// frame); false when the edition stays.
bool LeaveAsEditionSays();
