#pragma once
// Where a desktop host keeps the save when it is given no folder, and
// whether a folder can keep one at all.
#include <optional>
#include <string>

namespace host {

// The game's folder under $XDG_DATA_HOME, else under $HOME/.local/share,
// created. Either must be an absolute path (a relative XDG_DATA_HOME is
// ignored, as the XDG rules say). Without either there is no default: never
// a shared folder such as the system's temp folder, where anyone could have
// planted a link.
std::optional<std::string> defaultDataDir();

// What the player is told when there is no default: how to give a folder.
std::string noDataDirMessage(const std::string& program);

// Whether `folder` can keep a save: a file can be made, written and removed
// there. The reason when it cannot.
bool canKeepSaves(const std::string& folder, std::string& why);

// One line on standard error, for the player, when `folder` cannot keep a
// save: the game plays on, but its progress will not be kept.
void sayIfProgressIsNotKept(const std::string& program, const std::string& folder);

}  // namespace host
