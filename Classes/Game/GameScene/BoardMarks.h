#pragma once
// What the board shows of a desktop player's aim, as nodes on the map: the
// cells a touch would take (a glow under their candies and an outline round
// them, with the points beside), and the keyboard cursor's ring. Nodes are
// made when first needed and then only moved, shown and hidden, so an
// unchanged aim changes nothing on the screen.
#include <optional>
#include <string>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"

class BaseLayer;
class BaseTiledMap;

class BoardMarks {
 public:
  // `owner` draws the points' outlined text (BaseLayer::uiDText).
  explicit BoardMarks(BaseLayer& owner) : m_Owner(owner) {}

  // The marks live on this map from now on (none: they go with the old one);
  // true when that is a change (nothing is shown then).
  bool Attach(BaseTiledMap* map);
  BaseTiledMap* AttachedMap() const { return m_Map.get(); }

  // Outlines `cells`, with "+points" beside them when points is above 0.
  void ShowPreview(const std::vector<eng::Vec2>& cells, int points);
  void HidePreview();
  void ShowCursor(eng::Vec2 cell);
  void HideCursor();

  // What is shown, for whoever checks it: the outlined cells (empty when
  // hidden), the points' text ("" when none), the cursor's cell.
  std::vector<eng::Vec2> ShownCells() const;
  // The outline's shown lines, each as the box it covers in world points.
  std::vector<eng::Rect> ShownLineBoxes() const;
  std::string ShownPoints() const;
  std::optional<eng::Vec2> ShownCursor() const;
  std::optional<eng::Rect> ShownCursorBox() const;  // in world points

 private:
  // The pooled children of `layer` from index `used` on are hidden.
  static void HideFrom(eng::Node* layer, size_t used);
  // Child `index` of `layer`, made from `picture` when the pool is short.
  eng::Node* Pooled(eng::Node* layer, size_t index, const char* picture);
  eng::Node* MakeLayer(int z);
  void PlaceEdges(const std::vector<eng::Vec2>& cells);
  // One side's line at `at`, `lengthScale` times its picture's length,
  // moved and shortened as much as it takes to lie wholly on `board`.
  static void PlaceEdgeInside(eng::Node& edge, eng::Vec2 at, bool vertical, float lengthScale, const eng::Rect& board);
  void PlacePoints(const std::vector<eng::Vec2>& cells, int points);

  BaseLayer& m_Owner;
  eng::WeakRef<BaseTiledMap> m_Map;
  eng::RefPtr<eng::Node> m_Glows, m_Rims, m_Cores;
  eng::RefPtr<eng::Text> m_Points;
  eng::RefPtr<eng::ImageView> m_Cursor;
  std::vector<eng::Vec2> m_Cells;  // outlined now
  int m_ShownPoints = 0;
};
