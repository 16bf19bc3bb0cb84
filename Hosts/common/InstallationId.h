#pragma once
// The device identity a desktop host gives the game: a random identifier
// made once per installation and kept in the data folder, so it says nothing
// of the machine or its user and goes with the folder.
#include <string>

namespace host {

// The file in the data folder that keeps it.
inline constexpr const char* kInstallationIdFile = "device-id";

// 32 lowercase hexadecimal digits (128 random bits), read from the folder's
// file or, the first time, made and written there. Several processes asking
// at once all get the one that reached the disk first. A damaged file, or
// anything but a plain file under that name (a link, a FIFO: never read
// through, never waited on), is replaced, by whichever caller first holds
// the lock on "device-id.lock" beside it; callers repairing it at the same
// time get that one too. Empty, with a log line, when the folder cannot
// keep one.
std::string installationId(const std::string& folder);

}  // namespace host
