/*
 * Keeps the best games and the lifetime totals in memory and moves them to and from a JSON file.
 * The first use reads the file through EnsureRead; the play events then change the members and set
 * m_Changed, and nothing reaches the disk until WriteIfChanged is called. Reading is all or
 * nothing: Parse fills the members after its last check, and a file that fails is set aside while
 * the records start from zero.
 */
#include "Game/GameScene/PlayerRecords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "Base/BaseUtil.h"
#include "GameContext.h"
#include "eng/base/Log.h"

namespace {

using nlohmann::json;

constexpr const char* kFormat = "plindor-records";
// Parse wants exactly this number, so raising it makes existing files count as damaged unless
// Parse learns to read them.
constexpr int kVersion = 1;
// Copies of damaged files kept beside the file: "records.json.damaged", ".damaged.2", ...
constexpr int kDamagedKept = 10;

// Tested before adding, because signed overflow is undefined. INT_MAX plus 1 stays INT_MAX. A
// negative b is not guarded; callers pass 1 or a positive count.
int saturatingAdd(int a, int b) { return b > 0 && a > INT_MAX - b ? INT_MAX : a + b; }

// Today in local time, as the player's calendar says it.
std::string today() {
  const std::time_t now = static_cast<std::time_t>(BaseUtil::Time());
  std::tm local{};
  // The fallback still passes isDate, so a line carrying it does not make the whole file
  // unreadable later.
  if (!localtime_r(&now, &local)) return "0000-00-00";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Checks the shape, not the calendar: month 99 passes.
bool isDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// A whole number from 0 to INT_MAX, or false.
bool count(const json& doc, const char* key, int& out) {
  // A missing key becomes null and fails the next test, as does a fraction such as 1.0. `doc` must
  // be an object, since value() throws on other JSON types.
  const json& v = doc.value(key, json());
  if (!v.is_number_integer()) return false;
  // The parser stores numbers from 0 up as unsigned, so they are compared as such: 3000000000 is
  // refused instead of wrapping in the cast. What it stores as signed is negative.
  if (v.is_number_unsigned() ? v.get<unsigned long long>() > INT_MAX : v.get<long long>() < 0) return false;
  out = static_cast<int>(v.get<long long>());
  return true;
}

}  // namespace

PlayerRecords* PlayerRecords::Instance() { return &GameContext::Get().Records(); }

std::string PlayerRecords::Path() const { return BaseUtil::getSavPath(kFileName); }

void PlayerRecords::EnsureRead() {
  if (!m_Read) Read();
}

void PlayerRecords::Read() {
  // Set before anything can fail, so a missing or damaged file is not read again at the next call.
  m_Read = true;
  // Changes not yet written are dropped here along with the old records.
  m_Changed = false;
  m_Best.clear();
  m_Stats = PlayerStats{};
  m_CurrentGame = m_CurrentLevel = 0;
  const std::string path = Path();
  if (path.empty()) return;
  std::error_code ec;
  // Does not follow links, so a symbolic link is not a regular file and is handled as damaged.
  const auto status = std::filesystem::symlink_status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;  // no records yet
  std::vector<uint8_t> bytes;
  std::string why;
  if (status.type() != std::filesystem::file_type::regular) {
    why = "not a regular file";
  } else if (std::filesystem::file_size(path, ec) > kLargestFile) {
    // Checked before loading, so a huge file is not pulled into memory. On an error file_size
    // returns its largest value, so a size that cannot be read ends here too.
    why = "larger than any records file";
  } else if (!BaseUtil::readRegularFile(path, bytes)) {
    why = "unreadable";
  } else if (Parse(std::string(bytes.begin(), bytes.end()), why)) {
    return;
  }
  KeepDamagedFile(path, why);
  m_Best.clear();
  m_Stats = PlayerStats{};
  m_CurrentGame = m_CurrentLevel = 0;
}

bool PlayerRecords::Parse(const std::string& text, std::string& why) {
  // With exceptions off, bad JSON gives a discarded value, which the object test below refuses.
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) return why = "not a JSON object", false;
  if (doc.value("format", json()) != kFormat || doc.value("version", json()) != kVersion)
    return why = "not a records file of this version", false;
  // Collected in locals, so a file refused halfway leaves the members untouched.
  PlayerStats stats;
  int current = 0, level = 0;
  if (!count(doc, "games", stats.games) || !count(doc, "levelsPassed", stats.levelsPassed) ||
      !count(doc, "largestGroup", stats.largestGroup) || !count(doc, "candiesCleared", stats.candiesCleared) ||
      !count(doc, "daysSignedIn", stats.daysSignedIn) || !count(doc, "currentGame", current) ||
      !count(doc, "currentLevel", level))
    return why = "a count is missing or not a whole number from 0", false;
  const json& best = doc.value("best", json());
  if (!best.is_array() || best.size() > kBestKept) return why = "no list of at most ten best games", false;
  std::vector<BestGame> games;
  for (const json& line : best) {
    BestGame g;
    if (!line.is_object() || !count(line, "score", g.score) || !count(line, "level", g.level) ||
        !count(line, "game", g.game) || !line.value("date", json()).is_string())
      return why = "a best game lacks its score, level, game or date", false;
    // Indexing a const object needs the key to exist; the string test above has made sure of it.
    g.date = line["date"].get<std::string>();
    if (!isDate(g.date)) return why = "a best game's date is not YYYY-MM-DD", false;
    games.push_back(std::move(g));
  }
  // Kept best first, whatever order the file had.
  std::stable_sort(games.begin(), games.end(), [](const BestGame& a, const BestGame& b) { return a.score > b.score; });
  // The stable sort left equal scores in file order, which is the order Offer gave them, earlier
  // game first.
  m_Best = std::move(games);
  m_Stats = stats;
  m_CurrentGame = current;
  m_CurrentLevel = level;
  return true;
}

// Moved aside, never replaced: the next write makes a fresh file in its place.
void PlayerRecords::KeepDamagedFile(const std::string& path, const std::string& why) {
  // An empty name means no copy was kept, and the damaged file is still in its place.
  if (const std::string kept = BaseUtil::keepDamagedCopy(path, kDamagedKept); !kept.empty()) {
    ENG_LOGE("PlayerRecords, damaged records file %s (%s): kept as %s, the records start afresh", path.c_str(),
             why.c_str(), kept.c_str());
    return;
  }
  ENG_LOGE("PlayerRecords, damaged records file %s (%s): the records start afresh, and the next write replaces it",
           path.c_str(), why.c_str());
}

// The keys must match those Parse asks for: it refuses a file in which one is missing.
std::string PlayerRecords::Serialise() const {
  json best = json::array();
  for (const BestGame& g : m_Best)
    best.push_back({{"score", g.score}, {"level", g.level}, {"date", g.date}, {"game", g.game}});
  const json doc = {{"format", kFormat},
                    {"version", kVersion},
                    {"best", best},
                    {"games", m_Stats.games},
                    {"levelsPassed", m_Stats.levelsPassed},
                    {"largestGroup", m_Stats.largestGroup},
                    {"candiesCleared", m_Stats.candiesCleared},
                    {"daysSignedIn", m_Stats.daysSignedIn},
                    {"currentGame", m_CurrentGame},
                    {"currentLevel", m_CurrentLevel}};
  return doc.dump(1) + "\n";
}

bool PlayerRecords::WriteIfChanged() {
  EnsureRead();
  if (!m_Changed) return true;
  const std::string path = Path();
  if (path.empty()) return false;
  const std::string text = Serialise();
  // m_Changed stays set on failure, so the next call tries again.
  if (!BaseUtil::writeFileReplacing(path, text.data(), text.size())) return false;
  m_Changed = false;
  return true;
}

// ---- what happens in play ---------------------------------------------------------

void PlayerRecords::GameBegins() {
  // Reading first matters: a later first read would overwrite this change with the file's older
  // numbers.
  EnsureRead();
  m_Stats.games = saturatingAdd(m_Stats.games, 1);
  // The running count doubles as the game's number: after 7 games this one is 8, and Offer finds
  // its line by that.
  m_CurrentGame = m_Stats.games;
  m_CurrentLevel = 1;
  m_Changed = true;
}

void PlayerRecords::LevelEnded(bool passed, int score, int level) {
  EnsureRead();
  // A game that began before these records knew of it (no file yet, or a
  // damaged one) counts from here, at the level it is on.
  if (m_CurrentGame == 0) {
    m_Stats.games = saturatingAdd(m_Stats.games, 1);
    m_CurrentGame = m_Stats.games;
    m_CurrentLevel = level;
  }
  // Past the last level the game goes on at level 1: the count goes on too.
  m_CurrentLevel = std::max(m_CurrentLevel, level);
  // Passing level 3 makes the level reached 4. After a wrap to level 1 with 21 reached, the
  // maximum keeps 21 and a pass makes it 22. This comes before Offer, which copies the level into
  // the game's line.
  if (passed) {
    m_Stats.levelsPassed = saturatingAdd(m_Stats.levelsPassed, 1);
    m_CurrentLevel = saturatingAdd(m_CurrentLevel, 1);
  }
  // A negative score would be written but refused by count() on reading, and the whole file with
  // it.
  Offer(std::max(score, 0));
  m_Changed = true;
}

void PlayerRecords::Offer(int score) {
  auto own = std::find_if(m_Best.begin(), m_Best.end(), [this](const BestGame& g) { return g.game == m_CurrentGame; });
  if (own != m_Best.end()) {
    // An equal score goes on and replaces the line, which then shows the later level and today's
    // date.
    if (own->score > score) return;  // the game's best moment stays
    m_Best.erase(own);
  }
  const BestGame line{score, m_CurrentLevel, today(), m_CurrentGame};
  // After every equal score: the earlier game keeps its place.
  const auto at = std::upper_bound(m_Best.begin(), m_Best.end(), line,
                                   [](const BestGame& a, const BestGame& b) { return a.score > b.score; });
  // With 90, 70, 70, 50 in the list, a new 70 goes in just before the 50.
  m_Best.insert(at, line);
  // Drops the lowest of eleven, which may be the line just inserted.
  if (m_Best.size() > kBestKept) m_Best.resize(kBestKept);
}

void PlayerRecords::GroupCleared(int candies) {
  EnsureRead();
  if (candies <= m_Stats.largestGroup) return;
  m_Stats.largestGroup = candies;
  m_Changed = true;
}

void PlayerRecords::CandiesCleared(int candies) {
  EnsureRead();
  // Keeps the total from falling and avoids a needless write.
  if (candies <= 0) return;
  m_Stats.candiesCleared = saturatingAdd(m_Stats.candiesCleared, candies);
  m_Changed = true;
}

// Counts calls, not days: the caller must call it once per claimed day.
void PlayerRecords::SignedIn() {
  EnsureRead();
  m_Stats.daysSignedIn = saturatingAdd(m_Stats.daysSignedIn, 1);
  m_Changed = true;
}

// The reference is to the live list, so a later LevelEnded or Read changes it and can invalidate
// its elements. Copy it to keep it.
const std::vector<BestGame>& PlayerRecords::Best() {
  EnsureRead();
  return m_Best;
}

const PlayerStats& PlayerRecords::Stats() {
  EnsureRead();
  return m_Stats;
}

int PlayerRecords::CurrentGame() {
  EnsureRead();
  return m_CurrentGame;
}
