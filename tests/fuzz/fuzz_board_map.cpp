// The game's own map from TMX data: the board's map (BaseTiledMap) is built
// from arbitrary bytes, every cell is converted to positions and back and
// read in the "map_tag" layer, and then the running game plays on it: the
// play layer builds its map holder, the board fills a candy per cell and,
// once its candies have landed, takes a few taps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/BaseTiledMap.h"
#include "FuzzGame.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"

namespace {

// Positions below this are exact in a float, so conversions must round-trip.
constexpr float kExact = 1 << 22;
// Quarter seconds a board may take to settle: the tallest board a map may
// make (64 rows) drops in within seven seconds.
constexpr int kMostSettleSteps = 40;

void walkCells(BaseTiledMap& map) {
  const int columns = static_cast<int>(map.m_MapSize.width), rows = static_cast<int>(map.m_MapSize.height);
  const bool exact =
      map.m_MapSize.width * map.m_TileSize.width < kExact && map.m_MapSize.height * map.m_TileSize.height < kExact;
  for (int y = -1; y <= rows && y < 40; ++y)
    for (int x = -1; x <= columns && x < 40; ++x) {
      const eng::Vec2 cell{float(x), float(y)};
      const eng::Vec2 back = map.PointSwitch_Pos2MapGrid(map.PointSwitch_MapGrid2Pos(cell));
      if (exact && !(back == cell)) __builtin_trap();
      const eng::Vec2 again = map.PointSwitch_Screen2MapGrid(map.PointSwitch_MapGrid2Screen(cell));
      if (exact && !(again == cell)) __builtin_trap();
      // Counted within the layer's own tile set: a tile of an earlier set reads below 1.
      (void)map.GetGidProperties(map.GetTileGID("map_tag", cell), "kind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Game& game = fuzz::Game::instance();
  game.write("fuzz_map.tmx", std::string(reinterpret_cast<const char*>(data), size));
  {
    eng::RefPtr<BaseTiledMap> map(BaseTiledMap::create("fuzz_map.tmx"));
    if (!map) return 0;
    walkCells(*map);
  }
  GamePlay* play = GamePlay::Instance();
  play->Map_Init("fuzz_map.tmx", "map_bg.tmx");
  play->Npc_Init();
  // The board drops in (0.08 s a row, then a second): until its candies
  // stand still it takes no tap. Game time passes in quarter seconds, as
  // only the steps of the board matter here, not each frame of its fall.
  NpcManager* board = NpcManager::Instance();
  for (int i = 0; i < kMostSettleSteps && board->Npc_IsMove(); ++i) game.step(0.25f);
  // A tap may take the player to the main menu and from there into a new
  // game on the game's own map: the map is looked up again for each.
  for (int i = 0; i < 3; ++i) {
    BaseTiledMap* map = play->GetMap();
    if (!map) break;
    const eng::Vec2 cell{float(data[i % size] % 12), float(data[(i + 1) % size] % 12)};
    game.tap(map->PointSwitch_MapGrid2Screen(cell));
    for (int j = 0; j < kMostSettleSteps && (j < 4 || board->Npc_IsBusy()); ++j) game.step(0.25f);
  }
  NpcManager::Instance()->FreeAll();
  return 0;
}
