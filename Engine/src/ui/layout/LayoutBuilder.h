#pragma once
// Turns parsed layout data into fresh nodes, loading included files through
// the cache. Includes are followed at most kMaxIncludeDepth files deep and
// never into a file that is already being built (a cycle): such an include
// becomes a plain node, logged.
#include <string>
#include <vector>

#include "LayoutData.h"
#include "eng/ui/LayoutReader.h"

namespace eng::layout {

constexpr size_t kMaxIncludeDepth = 8;

class LayoutBuilder {
 public:
  // `key` identifies the file for cycle checks (its full path). `placement`
  // is the Include node whose placement the root takes, if any.
  LoadedLayout build(const LayoutData& data, const std::string& key, const NodeSpec* placement = nullptr);

 private:
  Node* buildNode(const NodeSpec& desc, const LayoutData& file, Timeline* timeline, const NodeSpec* placement);
  Node* buildInclude(const NodeSpec& desc, const LayoutData& file);
  std::vector<std::string> m_open;  // files being built, outermost first
};

}  // namespace eng::layout
