#pragma once
// plindor-save, callable in-process (tests) as well as from main().
//
//   plindor-save dump FILE
//       Prints the save file as JSON:
//       {"numbers":[20 ints], "strings":[6 strings], "unlocked":[ints],
//        "boxes":[{"id":int,"open_time":int}, ...]}
//       Numbers, strings and ids are shown unscrambled. Index 0 of "numbers"
//       and "strings" is the slot the game never uses: numbers[0] is its
//       stored value, strings[0] is null.
//   plindor-save set FILE slot=value ...
//       Sets numeric slots 1..19 and writes the file in the game's format. A
//       missing FILE starts from a new player's values; a missing folder is
//       an error (none is made).
//
// Exit status: 0 done; 1 the file is missing (dump), damaged or cannot be
// written; 2 bad arguments.
#include <ostream>
#include <string>
#include <vector>

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
