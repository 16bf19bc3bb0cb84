/*
 * Draws the aim marks as children of the map node: glows, outline rims and outline cores in three
 * layers, plus a points label and a cursor ring made on first use. Attach has to come first, since
 * the show calls do nothing without a map. ShowPreview places the glows and then calls PlaceEdges
 * and PlacePoints. The layers serve as pools whose surplus images are hidden, not removed. m_Cells
 * and m_ShownPoints record what is on screen and let repeated calls return early.
 */
#include "Game/GameScene/BoardMarks.h"

#include <algorithm>

#include "Base/BaseLayer.h"
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/FocusRing.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/Text.h"

namespace {
// On the map node: the glow under the candies (z 102), the outline, the
// points and the cursor over everything a piece shows.
constexpr int kZGlow = 101;
constexpr int kZRim = 150;
constexpr int kZCore = 151;
constexpr int kZPoints = 152;
constexpr int kZCursor = 153;
constexpr float kPictureCell = 72;  // the cell the pictures are drawn for
constexpr float kCursorMargin = 8;  // the ring stands this far outside the cell
const eng::Color4B kPointsColour(255, 228, 77, 255);
const eng::Color4B kPointsOutline(74, 22, 80, 255);

// Exact comparison of floats works because cells are whole numbers and the callers' offsets are
// whole too.
bool contains(const std::vector<eng::Vec2>& cells, float x, float y) {
  return std::any_of(cells.begin(), cells.end(), [&](const eng::Vec2& c) { return c.x == x && c.y == y; });
}
}  // namespace

eng::Node* BoardMarks::MakeLayer(int z) {
  eng::Node* layer = eng::Node::create();
  m_Map->addChild(layer, z);
  return layer;
}

bool BoardMarks::Attach(BaseTiledMap* map) {
  // Null can equal null while layers of a vanished map are still held; m_Glows tells that case
  // apart, so the clean-up below still runs.
  if (map == m_Map.get() && (map || !m_Glows)) return false;
  // Taken off their parent first: dropping the pointers alone would leave the marks on an old map
  // that is still alive.
  for (eng::Node* n : {m_Glows.get(), m_Rims.get(), m_Cores.get(), static_cast<eng::Node*>(m_Points.get()),
                       static_cast<eng::Node*>(m_Cursor.get())})
    if (n) n->removeFromParentAndCleanup(true);
  m_Glows = m_Rims = m_Cores = nullptr;
  m_Points = nullptr;
  m_Cursor = nullptr;
  m_Cells.clear();
  m_ShownPoints = 0;
  m_Map.reset(map);
  if (!map) return true;
  m_Glows = MakeLayer(kZGlow);
  m_Rims = MakeLayer(kZRim);
  m_Cores = MakeLayer(kZCore);
  return true;
}

void BoardMarks::HideFrom(eng::Node* layer, size_t used) {
  const auto& children = layer->getChildren();
  for (size_t i = used; i < children.size(); ++i) children[i]->setVisible(false);
}

// A reused child keeps the picture it was made with, so a layer must stay with one picture.
// Indexes must rise from 0 without gaps, because a missing child is appended at the end.
eng::Node* BoardMarks::Pooled(eng::Node* layer, size_t index, const char* picture) {
  const auto& children = layer->getChildren();
  if (index < children.size()) {
    children[index]->setVisible(true);
    return children[index];
  }
  eng::ImageView* view = eng::ImageView::create(picture);
  view->setAnchorPoint({0.5f, 0.5f});
  layer->addChild(view);
  return view;
}

void BoardMarks::ShowPreview(const std::vector<eng::Vec2>& cells, int points) {
  BaseTiledMap* map = m_Map.get();
  if (!map || !m_Glows) return;
  if (cells == m_Cells && points == m_ShownPoints) return;
  // m_ShownPoints is not updated here: PlacePoints still needs the old value to see whether the
  // text changed.
  m_Cells = cells;
  // The pictures fit a 72-wide cell, so a tile 36 wide gives a scale of 0.5.
  const float scale = map->m_TileSize.width / kPictureCell;
  for (size_t i = 0; i < cells.size(); ++i) {
    eng::Node* glow = Pooled(m_Glows.get(), i, "aim_glow.png");
    glow->setPosition(map->PointSwitch_MapGrid2Pos(cells[i]));
    glow->setScale(scale);
  }
  HideFrom(m_Glows.get(), cells.size());
  PlaceEdges(cells);
  PlacePoints(cells, points);
}

// A side of a cell is outlined where its neighbour there is not taken too,
// so the line runs round the whole shape; the rims lie under all the cores.
void BoardMarks::PlaceEdges(const std::vector<eng::Vec2>& cells) {
  BaseTiledMap* map = m_Map.get();
  const float halfW = map->m_TileSize.width / 2, halfH = map->m_TileSize.height / 2;
  struct Side {
    float dx, dy;  // towards the neighbour, in cells (rows grow downward)
  };
  const Side sides[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  // Numbers the edges for both layers alike, so a rim and its core share an index. Two cells side
  // by side have 8 sides, lose the 2 they share, and use 6 edges.
  size_t n = 0;
  for (const eng::Vec2& c : cells) {
    const eng::Vec2 centre = map->PointSwitch_MapGrid2Pos(c);
    for (const Side& s : sides) {
      if (contains(cells, c.x + s.dx, c.y + s.dy)) continue;
      const bool vertical = s.dx != 0;
      // Rows grow downward but map positions grow upward, hence the minus: the side towards the
      // row above lies at +halfH.
      const eng::Vec2 at = centre + eng::Vec2(s.dx * halfW, -s.dy * halfH);
      for (eng::Node* layer : {m_Rims.get(), m_Cores.get()}) {
        eng::Node* edge = Pooled(layer, n, layer == m_Rims.get() ? "aim_edge_rim.png" : "aim_edge_core.png");
        edge->setPosition(at);
        edge->setRotation(vertical ? 90.0f : 0.0f);
        // The picture lies flat, so its length is the x scale even when turned: tile height for
        // upright edges, tile width for level ones.
        edge->setScale((vertical ? 2 * halfH : 2 * halfW) / kPictureCell, 1.0f);
      }
      ++n;
    }
  }
  // Hides what a larger earlier shape left over in the pools.
  HideFrom(m_Rims.get(), n);
  HideFrom(m_Cores.get(), n);
}

// Above the shape, centred on it, kept inside the board's width.
void BoardMarks::PlacePoints(const std::vector<eng::Vec2>& cells, int points) {
  BaseTiledMap* map = m_Map.get();
  if (points <= 0 || cells.empty()) {
    if (m_Points) m_Points->setVisible(false);
    // Zero makes the next positive value differ, so the label's text is set again after it was
    // hidden.
    m_ShownPoints = 0;
    return;
  }
  if (!m_Points) {
    m_Points = eng::Text::create("", "Arial", 40);
    m_Points->setTextColor(kPointsColour);
    m_Points->setAnchorPoint({0.5f, 0.0f});
    map->addChild(m_Points.get(), kZPoints);
  }
  // Visible before the outline is made: its copies take the label's visibility.
  m_Points->setVisible(true);
  // The outlined text is rebuilt just for a new number; a shape with equal points only moves the
  // label.
  if (points != m_ShownPoints) m_Owner.uiDText(m_Points.get(), "+" + std::to_string(points), kPointsOutline);
  m_ShownPoints = points;
  float left = 0, right = 0, top = 0;
  for (size_t i = 0; i < cells.size(); ++i) {
    const eng::Vec2 p = map->PointSwitch_MapGrid2Pos(cells[i]);
    left = i == 0 ? p.x : std::min(left, p.x);
    right = i == 0 ? p.x : std::max(right, p.x);
    // The largest y is the top, as positions grow upward.
    top = i == 0 ? p.y : std::max(top, p.y);
  }
  const float half = m_Points->getContentSize().width / 2 + 4;
  const float width = map->m_MapSize.width * map->m_TileSize.width;
  // std::clamp needs its lower bound not above its upper one. With a board 100 wide and a half
  // label of 60, the inner max turns 40 into 60 and the label stands at 60.
  const float x = std::clamp((left + right) / 2, half, std::max(half, width - half));
  // The label's anchor is its bottom middle, so it stands 4 above the highest cell's upper edge.
  m_Points->setPosition(x, top + map->m_TileSize.height / 2 + 4);
}

void BoardMarks::HidePreview() {
  // An empty m_Cells means nothing is outlined, so repeated calls touch no node.
  if (!m_Glows || m_Cells.empty()) return;
  m_Cells.clear();
  for (eng::Node* layer : {m_Glows.get(), m_Rims.get(), m_Cores.get()}) HideFrom(layer, 0);
  if (m_Points) m_Points->setVisible(false);
  m_ShownPoints = 0;
}

void BoardMarks::ShowCursor(eng::Vec2 cell) {
  BaseTiledMap* map = m_Map.get();
  if (!map) return;
  if (!m_Cursor) {
    // The margin counts on both sides: a 72 tile gets an 88 ring.
    m_Cursor = CreateFocusRing({map->m_TileSize.width + 2 * kCursorMargin, map->m_TileSize.height + 2 * kCursorMargin});
    map->addChild(m_Cursor.get(), kZCursor);
  }
  const eng::Vec2 at = map->PointSwitch_MapGrid2Pos(cell);
  if (m_Cursor->getPosition() != at) m_Cursor->setPosition(at);
  if (!m_Cursor->isVisible()) m_Cursor->setVisible(true);
}

void BoardMarks::HideCursor() {
  if (m_Cursor && m_Cursor->isVisible()) m_Cursor->setVisible(false);
}

std::vector<eng::Vec2> BoardMarks::ShownCells() const { return m_Cells; }

std::string BoardMarks::ShownPoints() const {
  return m_Points && m_Points->isVisible() ? m_Points->getString() : "";
}

std::optional<eng::Vec2> BoardMarks::ShownCursor() const {
  BaseTiledMap* map = m_Map.get();
  if (!map || !m_Cursor || !m_Cursor->isVisible()) return std::nullopt;
  // Converted back from the ring's own position, so it tells where the ring really stands.
  return map->PointSwitch_Pos2MapGrid(m_Cursor->getPosition());
}
