#include "Game/GameScene/SaveSlotRules.h"

#include <climits>
#include <iterator>

namespace {

// Flags and slots the game only carries may hold anything; counts and
// scores never go below 0 (spending stops at 0, additions stop at the
// largest int); the level and the calendar's row leave room for the one the
// game adds to them.
constexpr SaveSlotRule kRules[] = {
    {SavNum_Music, "music", 1, INT_MIN, INT_MAX},
    {SavNum_Sound, "sound", 1, INT_MIN, INT_MAX},
    {SavNum_Reserved3, "reserved", 0, INT_MIN, INT_MAX},
    {SavNum_Diamond, "diamonds", 0, 0, INT_MAX},
    {SavNum_Bomb, "bombs", 2, 0, INT_MAX},
    {SavNum_Shuffle, "shuffles", 2, 0, INT_MAX},
    {SavNum_Paint, "paint brushes", 2, 0, INT_MAX},
    {SavNum_Level, "level", 1, 1, INT_MAX - 1},
    {SavNum_BestScore, "best score", 0, 0, INT_MAX},
    {SavNum_Score, "score", 0, 0, INT_MAX},
    {SavNum_SignInRow, "sign-in row", 0, 0, INT_MAX - 1},
    {SavNum_SignInDay, "sign-in day", 0, 0, INT_MAX},
    {SavNum_Reserved13, "reserved", 0, INT_MIN, INT_MAX},
    {SavNum_Reserved14, "reserved", 0, INT_MIN, INT_MAX},
    {SavNum_Reserved15, "reserved", 0, INT_MIN, INT_MAX},
    {SavNum_TeachStarted, "tutorial started", 0, INT_MIN, INT_MAX},
    {SavNum_SignInShownDay, "calendar shown day", 0, 0, INT_MAX},
    {SavNum_EndedBelowTarget, "unanswered result's target", 0, 0, INT_MAX},
    {SavNum_Unused19, "unused", 0, INT_MIN, INT_MAX},
};
constexpr bool inSlotOrder() {
  for (size_t i = 0; i < std::size(kRules); ++i)
    if (kRules[i].slot != static_cast<int>(i) + 1) return false;
  return std::size(kRules) == SavNum_Count - 1;
}
static_assert(inSlotOrder(), "one rule a slot, 1 to 19 in order");

}  // namespace

std::span<const SaveSlotRule> SaveSlotRules() { return kRules; }
