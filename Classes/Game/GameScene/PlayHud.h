#pragma once
// The play screen's HUD: the shown score counting up to the saved one, the
// level's texts and the tools' counts, the points flying from cleared
// candies to the score, a group's sum, the end-of-level bonus and the tips.
//
// A part of the play layer, as BoardAim is: the play layer owns it, loads
// the HUD layouts (layer ids 1 and 3) and calls it; the labels it makes are
// the play layer's children (z kZFlyingLabels). The board reaches it
// directly as its BoardPoints, and the save data's refresh hook calls it,
// so a candy's points go up to the HUD and the score comes back to it
// without passing through the play layer. Its timed steps come back to it.
#include <optional>
#include <string>
#include <vector>

#include "Base/PartSteps.h"
#include "Base/Registration.h"
#include "Game/GameScene/NpcManager.h"
#include "eng/base/Ref.h"
#include "eng/base/Types.h"

class BaseLayer;
class BaseTiledMap;

class PlayHud final : public BoardPoints, private StepReceiver {
 public:
  // `owner` is the play layer: it holds the HUD layouts and the labels.
  explicit PlayHud(BaseLayer& owner);

  // A new HUD layout was loaded: the score's place is read from it again.
  void NewLayout() { m_ScoreHome.reset(); }
  // The map whose cells the points fly from; null: none fly.
  void AttachMap(BaseTiledMap* map);
  // A level begins: the shown score is the saved one, the bonus is 0, the
  // level's shows are hidden, and the score pops in its place.
  void BeginLevel();

  // The texts are written again at the next Update.
  void RequestRefresh() { m_Refresh = true; }
  // A refresh is asked for, or the shown score still counts up.
  bool UpdateDue() const;
  // One step of the count-up (a fifth of what is left, at least 1), and the
  // refresh when asked for.
  void Update();

  // The board's points (BoardPoints): a candy's rise from one cell to
  // another and flight to the score, where they are added; a cleared
  // group's sum at the tapped cell; an end bonus, added and shown at once.
  void ShowCandyPoints(int points, eng::Vec2 fromCell, eng::Vec2 toCell) override;
  void ShowGroupSum(int sum, eng::Vec2 cell) override;
  void AddEndBonus(int bonus) override;
  // The tip line under the HUD ("choose the candy to bomb"), or none.
  void ShowTips(bool show, const std::string& text);
  // Where flying points land: just under the shown score, in the play
  // layer's space.
  eng::Vec2 ScorePlace();
  // The board is gone: the labels still flying for it go, their points with them.
  void DropFlyingLabels();

  // The lowest screen height of a visible HUD part at or above `boardTop`
  // (world points); `screenTop` when there is none.
  float LowestEdgeAbove(float boardTop, float screenTop);

  int ShownScore() const { return m_ShownScore; }
  int BonusTotal() const { return m_BonusTotal; }
  // Labels on their way to the score, and sums still shown.
  size_t FlyingLabelCount() const { return m_Flying.size(); }

 private:
  // A label on its way, and the points it carries (0 for a sum).
  struct FlyingLabel {
    eng::WeakRef<eng::Node> label;
    int points;
  };
  void OnStep(eng::Node* node, int tag) override;
  // Adds points to the score; the pass banner shows once they reach the target.
  static void Score(int points);
  // Takes the label's record out; its points, or 0.
  int Land(eng::Node* label);
  void ShowScaledText(const char* name, const std::string& text, float fromScale);
  // `at` (play layer space) moved just enough that `label`, at `scale`,
  // shows whole on the screen.
  eng::Vec2 KeepOnScreen(eng::Node* label, eng::Vec2 at, float scale);
  eng::Vec2 CellPoint(eng::Vec2 cell);

  BaseLayer& m_Owner;
  PartSteps m_Steps{*this};
  eng::WeakRef<BaseTiledMap> m_Map;
  int m_ShownScore = 0;
  int m_BonusTotal = 0;
  bool m_Refresh = false;
  std::vector<FlyingLabel> m_Flying;
  // Where the HUD layout puts the score, read once per loaded HUD.
  std::optional<eng::Vec2> m_ScoreHome;
  Registration m_AsBoardPoints, m_SaveRefresh;
};
