#pragma once
// What nativeStart checks before it makes anything: a phone whose asset copy
// failed must learn it, and a save must never land outside the folder the
// host gave (an empty folder would have made it the file system's root).
#include <optional>
#include <string>

namespace platform {

// Why the folder cannot be the resource root (it must hold res_game/, or be
// a file: a zip archive), or nothing when it can.
std::optional<std::string> resourceRootProblem(const std::string& root, bool given);
// Once the engine has opened an archive as its resource root: why the game
// cannot start from it (unreadable, or no res_game/ in it), or nothing.
std::optional<std::string> resourceArchiveProblem(const std::string& root);
// Why the folder cannot be the writable folder (it must be named, and
// absolute: a phone's working folder is the root), or nothing.
std::optional<std::string> writableFolderProblem(const std::string& folder, bool given);

}  // namespace platform
