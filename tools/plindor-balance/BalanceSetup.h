#pragma once
// Reads what a balance run needs from the game's resources with the game's
// own readers: the level table, the board's size from the level map, and a
// new player's tools.
#include <optional>
#include <string>

#include "BalanceRun.h"

namespace balance {

// `resources` holds res_game/. Nothing (and a line on standard error) when
// the table or the map cannot be read.
std::optional<GameTable> ReadGameTable(const std::string& resources);

}  // namespace balance
