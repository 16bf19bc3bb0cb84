#pragma once
// Loads layout files ("*.csb", the project's JSON layout format, see
// docs/layout-format.md) into fresh node trees.
//
// Each file is read and parsed once and kept; every load builds new nodes
// from the parsed data. An included layout brings its own timeline, which is
// already running on the included root as an action whose tag equals that
// root's tag (so it can be found as "the action on a child whose tag is the
// child's tag"). Every timeline starts at frame 0, paused, with frame 0
// applied.
//
// Failures are log lines: an unloadable file gives an empty result; a broken
// part of a node tree is left out and the rest loads.
#include <cstddef>
#include <string>
#include <string_view>

#include "eng/scene/Node.h"
#include "eng/ui/Timeline.h"

namespace eng {

struct LoadedLayout {
  // Both handed to the release pool: add the root to a parent (and run the
  // timeline on it) within the frame, or they are gone.
  Node* root = nullptr;
  // The file's own timeline, not yet running; null when the file has none.
  // Run it on the root: root->runAction(timeline).
  Timeline* timeline = nullptr;
  explicit operator bool() const { return root != nullptr; }
};

class LayoutReader {
 public:
  // A file found through the search paths.
  static LoadedLayout load(const std::string& file);
  // A layout document given as text; `sourceName` names it in log lines.
  // Includes inside it are loaded from files.
  static LoadedLayout loadFromString(std::string_view json, const std::string& sourceName = "<memory>");

  // Parsed files are kept until this is called.
  static void clearCache();
  static size_t cachedFileCount();
};

}  // namespace eng
