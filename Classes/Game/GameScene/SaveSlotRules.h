#pragma once
// What each numeric save slot may hold: a new player's value and the range
// the game's own rules keep it in. A value read from a file outside its
// range is damage, read as the new player's value (with a log line), so no
// rule ever works on a number it could not have made (a level of 2^31 - 1
// has no next level an int can hold).
#include <span>

#include "Game/GameScene/SaveManager.h"

struct SaveSlotRule {
  SavNumIndex slot;
  const char* what;
  int newPlayer;
  int lowest;
  int highest;
};

// Every slot from 1 to 19, in slot order.
std::span<const SaveSlotRule> SaveSlotRules();
