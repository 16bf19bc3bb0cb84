#include "Game/GameScene/QianDaoMenu.h"

#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/DropPreview.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/ui/ImageView.h"

namespace {
constexpr int kColLabel = 1;
constexpr int kColDrop = 2;

long today() { return BaseUtil::TimeToDay(BaseUtil::Time()); }
int dayCount() { return CSVFileReader::Instance()->GetTableRowCount(CSVTable_QianDao); }

// A null from the table becomes an empty text, since a std::string must not be built from null.
std::string tableText(int row, int col) {
  const char* s = CSVFileReader::Instance()->GetTableData(CSVTable_QianDao, row, col);
  return s ? s : "";
}
}  // namespace

eng::Node* QianDaoMenu::GetDayCell(int day) { return uiGetChild(1, "day_" + std::to_string(day)); }

// "Come back tomorrow" only makes sense once today's claim is taken.
void QianDaoMenu::ShowClaimDue(bool due) {
  if (eng::Node* button = Button_Get("btn_qiandao")) button->setVisible(due);
  if (eng::Node* later = uiGetChild(1, "txt_come_back")) later->setVisible(!due);
}

// Each day shows what it gives, so the days ahead are something to come back for.
void QianDaoMenu::ShowDayReward(eng::Node* cell, const std::string& dropList) {
  const DropPreview look = PreviewDropList(dropList);
  if (auto* picture = dynamic_cast<eng::ImageView*>(cell->getChildByName("img_reward"))) {
    picture->setVisible(!look.picture.empty());
    // The scale belongs to the new picture, so it is set only once the texture has loaded.
    if (!look.picture.empty() && picture->loadTexture(look.picture)) picture->setScale(look.scale);
  }
  uiText(cell->getChildByName("txt_reward"), look.caption);
}

void QianDaoMenu::InitRes() {
  uiLoad(1, "qiandao_menu.csb", {0, 0});
  uiText(uiGetChildFChild(1, "btn_qiandao", "txt_name"), "签到");
  SaveManager* save = SaveManager::Instance();
  const int next = save->GetNumData(SavNum_SignInRow);
  const int rows = dayCount();
  const long last = save->GetNumData(SavNum_SignInDay);
  const bool due = last < today();
  ShowClaimDue(due);
  // With 7 rows, claiming day 7 stores 8, and on the next day 8 > 7 starts again at 1; a new
  // player's 0 becomes 1 too. While nothing is due the 8 stays, so that the loop below still marks
  // days 1 to 7 as taken.
  if (due && (next > rows || next < 1)) save->SetNumData(SavNum_SignInRow, 1);  // a new cycle
  for (int day = 1; day <= rows; ++day) {
    eng::Node* cell = GetDayCell(day);
    if (!cell) continue;
    uiText(cell->getChildByName("txt_day"), tableText(day, kColLabel));
    ShowDayReward(cell, tableText(day, kColDrop));
    if (day < next) uiPlay(cell, "an1");
  }
  UpdateUI();
}

void QianDaoMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  const std::string hit = ReleasedButton(point);
  if (hit == "btn_close") {
    PlayTouchSound();
    CloseSelf();
  } else if (hit == "btn_qiandao") {
    Claim();
  } else {
    TapDayCell(point);
  }
}

void QianDaoMenu::Claim() {
  PlayTouchSound();
  SaveManager* save = SaveManager::Instance();
  const int day = save->GetNumData(SavNum_SignInRow);
  const std::string reward = tableText(day, kColDrop);
  if (eng::Node* cell = GetDayCell(day)) uiPlay(cell, "an1");
  ShowClaimDue(false);
  // The claim and its reward are one write: a process killed at any moment
  // leaves no claim or the whole of it, and the reward screen shows what
  // the file holds.
  save->SetNumData(SavNum_SignInRow, day + 1);
  save->SetNumData(SavNum_SignInDay, static_cast<int>(today()));
  DropMenu::Grant(reward);
  save->WriteData();
  PlayerRecords::Instance()->SignedIn();
  PlayerRecords::Instance()->WriteIfChanged();
  ScreenOwner* owner = Owner();
  if (auto* shown = owner ? dynamic_cast<DropMenu*>(owner->MenuShow(kLayerReward)) : nullptr) {
    shown->SetTitle(tableText(day, kColLabel) + "签到奖励");
    shown->SetDropList(reward);
  }
}

// A day cell only answers with the touch sound.
bool QianDaoMenu::TapDayCell(eng::Vec2 point) {
  for (int day = 1, rows = dayCount(); day <= rows; ++day) {
    eng::Node* cell = GetDayCell(day);
    if (cell && cell->isVisible() && isTouchOnNode(cell, point, true)) {
      PlayTouchSound();
      return true;
    }
  }
  return false;
}
