#pragma once
// The window as the player left it, kept in a file of its own in the data
// folder ("window.json"; the save file is not touched): one JSON object,
// written whole beside the old file and renamed over it, so a crash leaves
// the old or the new one. A missing, damaged or implausible file is no kept
// window (a log line for the damaged one), never a failure.
#include <optional>
#include <string>

#include "WindowPlacement.h"

namespace host {

inline constexpr const char* kKeptWindowFile = "window.json";

std::optional<KeptWindow> readKeptWindow(const std::string& path);
// False, with a log line, when it could not be written.
bool writeKeptWindow(const std::string& path, const KeptWindow& kept);

}  // namespace host
