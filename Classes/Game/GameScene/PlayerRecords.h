#pragma once
// The player's records: the ten best games (score, the level reached, the
// day) and what the player has done over all games (games, levels passed,
// the largest group, candies cleared, days signed in). Kept in a file of
// its own in the data folder, "records.json" (the save file's format is not
// touched), written whole or not at all as the save is.
//
// A game begins with the main menu's start (level 1, score 0) and goes on
// through continues until the next start; each level's end puts its score
// and the level it has reached among the best when they are, in the game's
// own line (one line a game). The file is read on first use. A damaged one
// is said in the log, kept aside, and the records start afresh; a missing
// one is a player with no records yet.
#include <string>
#include <vector>

struct BestGame {
  int score = 0;
  int level = 0;     // the level the game had reached
  std::string date;  // when it scored that, "YYYY-MM-DD" in local time
  int game = 0;      // which game (numbered from 1)
  bool operator==(const BestGame&) const = default;
};

struct PlayerStats {
  int games = 0;
  int levelsPassed = 0;
  int largestGroup = 0;
  int candiesCleared = 0;
  int daysSignedIn = 0;
  bool operator==(const PlayerStats&) const = default;
};

class PlayerRecords {
 public:
  static constexpr const char* kFileName = "records.json";
  static constexpr size_t kBestKept = 10;
  // Far more than the file of ten games holds: a larger one is not ours.
  static constexpr size_t kLargestFile = 64 * 1024;

  static PlayerRecords* Instance();

  // What happens in play.
  void GameBegins();
  // A level ended with `score` (the game's), passed or not, at `level`.
  void LevelEnded(bool passed, int score, int level);
  void GroupCleared(int candies);
  void CandiesCleared(int candies);
  void SignedIn();

  // Best first; equal scores keep the earlier game first.
  const std::vector<BestGame>& Best();
  const PlayerStats& Stats();
  // The game under way (0: none).
  int CurrentGame();

  // Writes the file if anything changed since it was read or last written;
  // false when a needed write failed (logged; tried again at the next one).
  bool WriteIfChanged();
  // Reads the file again now, whatever is in memory (tests, a new folder).
  void Read();

 private:
  friend class GameContext;
  PlayerRecords() = default;
  void EnsureRead();
  std::string Path() const;
  // The current game's line among the best, when its score belongs there.
  void Offer(int score);
  std::string Serialise() const;
  // The records the text describes, or false with what is wrong in `why`.
  bool Parse(const std::string& text, std::string& why);
  void KeepDamagedFile(const std::string& path, const std::string& why);

  bool m_Read = false;
  bool m_Changed = false;
  std::vector<BestGame> m_Best;
  PlayerStats m_Stats;
  int m_CurrentGame = 0;
  int m_CurrentLevel = 0;  // the level the current game has reached
};
