/*
 * Looks the save's edition id up in a fixed table to choose how the game is left, then carries the
 * choice out through BasePlatform.
 */
#include "Game/GameScene/EditionLeave.h"

#include "Base/BasePlatform.h"
#include "Game/GameScene/SaveManager.h"

namespace {
struct EditionRow {
  const char* edition;
  EditionLeave leave;
};
constexpr EditionRow kEditions[] = {
    {"vomarek1", EditionLeave::EndsProcess},     {"pelby", EditionLeave::EndsProcess},
    {"miltrop55", EditionLeave::EndsProcess},    {"rendaq", EditionLeave::EndsProcess},
    {"sorvane2", EditionLeave::AsksHostToClose}, {"kulmet", EditionLeave::AsksHostToClose},
};
}  // namespace

EditionLeave EditionLeaveOf(const std::string& edition) {
  // The match is exact and case-sensitive: "pelby" gives EndsProcess, while "Pelby" matches no row
  // and falls through to Stays.
  for (const EditionRow& row : kEditions)
    if (edition == row.edition) return row.leave;
  return EditionLeave::Stays;
}

bool LeaveAsEditionSays() {
  switch (EditionLeaveOf(SaveManager::Instance()->GetEditionId())) {
    case EditionLeave::EndsProcess: BasePlatform::EndProcess(0); return true;
    case EditionLeave::AsksHostToClose: BasePlatform::ExitApp(); return true;
    case EditionLeave::Stays: return false;
  }
  return false;
}
