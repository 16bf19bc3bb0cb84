#pragma once
// The board's map: a TMX tile map node that knows its size in tiles and the
// size of one tile, and converts points between grid cells (column, row;
// row 0 at the top), map positions (the node's own space, origin at the
// bottom-left, y up) and screen positions (the scene's world space).
#include <string>

#include "eng/tilemap/TMXTiledMap.h"

class BaseTiledMap : public eng::TMXTiledMap {
 public:
  static BaseTiledMap* create(const std::string& mapName);
  BaseTiledMap();
  ~BaseTiledMap() override;

  int loadMap(const std::string& mapName);

  eng::Vec2 PointSwitch_MapGrid2Pos(eng::Vec2 grid);
  eng::Vec2 PointSwitch_Pos2MapGrid(eng::Vec2 pos);
  eng::Vec2 PointSwitch_Map2Screen(eng::Vec2 pos);
  eng::Vec2 PointSwitch_Screen2Map(eng::Vec2 point);
  eng::Vec2 PointSwitch_MapGrid2Screen(eng::Vec2 grid);
  eng::Vec2 PointSwitch_Screen2MapGrid(eng::Vec2 point);

  int GetTileGID(const std::string& layerName, eng::Vec2 grid);
  // Empty when the tile has no such property.
  std::string GetGidProperties(int gid, const std::string& key);

  eng::Vec2 MapMove_GetMove(eng::Vec2 current, eng::Vec2 next, eng::Vec2 margin);
  eng::Vec2 MapMove_GetPosition(eng::Vec2 pos, eng::Vec2 margin);
  eng::Vec2 GetScale(eng::Size target, bool keepRatio);

  float m_Scale = 1.0f;
  eng::Size m_MapSize;   // columns, rows
  eng::Size m_TileSize;  // map pixels
};
