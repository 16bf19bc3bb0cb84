/*
 * Builds a node tree from parsed layout data by recursion. build opens a file, creates its
 * timeline and calls buildNode for the root, which binds tracks to that timeline on the way. An
 * Include node goes through buildInclude, which fetches the other file from the cache and calls
 * build again, so each file with a timeline gets its own. m_open lists the files under
 * construction and serves both the cycle check and the depth limit.
 */
#include "LayoutBuilder.h"

#include <algorithm>

#include "LayoutCache.h"
#include "NodeFactory.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Timeline.h"

namespace eng::layout {
namespace {

std::string where(const LayoutData& file, const NodeSpec& desc) {
  return file.source + ": node \"" + desc.common.name + "\"";
}

// The included root takes the Include node's placement where it gives one.
void applyIncludeFields(Node& root, const NodeSpec& desc) {
  const CommonFields& c = desc.common;
  if (!c.name.empty()) root.setName(c.name);
  if (c.tag) root.setTag(*c.tag);
  if (c.position) root.setPosition(*c.position);
  if (c.scale) root.setScale(c.scale->x, c.scale->y);
  if (c.rotation) root.setRotation(*c.rotation);
  if (c.visible) root.setVisible(*c.visible);
  if (c.opacity) root.setOpacity(*c.opacity);
  // z has no unset state, so the Include's value replaces the root's own, with 0 when the Include
  // gives none.
  root.setLocalZOrder(c.z);
}

}  // namespace

LoadedLayout LayoutBuilder::build(const LayoutData& data, const std::string& key, const NodeSpec* placement) {
  m_open.push_back(key);
  LoadedLayout out;
  out.timeline = data.timeline ? Timeline::create(data.timeline) : nullptr;
  out.root = buildNode(data.root, data, out.timeline, placement);
  // Runs once the whole tree is bound, so the nodes show frame 0 and the timeline waits there
  // without reporting events.
  if (out.timeline) out.timeline->gotoFrameAndPause(0);
  m_open.pop_back();
  return out;
}

Node* LayoutBuilder::buildNode(const NodeSpec& desc, const LayoutData& file, Timeline* timeline,
                               const NodeSpec* placement) {
  Node* node = nullptr;
  if (desc.kind == NodeKind::Include) {
    node = buildInclude(desc, file);
  } else {
    node = createNodeOfKind(desc, where(file, desc));
    applyCommonFields(*node, desc);
    auto* scroll = dynamic_cast<ScrollView*>(node);
    for (const NodeSpec& c : desc.children) {
      Node* child = buildNode(c, file, timeline, nullptr);
      if (scroll) scroll->addChildToInner(child, child->getLocalZOrder());
      else node->addChild(child, child->getLocalZOrder());
    }
  }
  // Before binding tracks, so the placement is what shows before a first key.
  if (placement) applyIncludeFields(*node, *placement);
  // For an Include, these tracks move the included root on the outer file's timeline, beside
  // whatever the inner timeline does to it.
  if (timeline)
    for (const auto& track : desc.tracks) timeline->bindTrack(node, track);
  return node;
}

Node* LayoutBuilder::buildInclude(const NodeSpec& desc, const LayoutData& file) {
  const std::string at = where(file, desc);
  // Stands in for an include that cannot be built. It keeps the Include's common fields, and the
  // caller can still bind tracks to it.
  auto placeholder = [&] {
    Node* n = Node::create();
    applyCommonFields(*n, desc);
    return n;
  };
  if (desc.includeFile.empty()) return placeholder();
  const std::string path = FileUtils::instance().fullPathForFilename(desc.includeFile);
  if (std::find(m_open.begin(), m_open.end(), path) != m_open.end()) {
    ENG_LOGE("LayoutReader: %s: including \"%s\" would be a cycle; a plain node is used", at.c_str(),
             desc.includeFile.c_str());
    return placeholder();
  }
  // The outermost file counts too, so a limit of 8 allows seven includes nested below it.
  if (m_open.size() >= kMaxIncludeDepth) {
    ENG_LOGE("LayoutReader: %s: includes nest deeper than %zu files; \"%s\" is left out", at.c_str(), kMaxIncludeDepth,
             desc.includeFile.c_str());
    return placeholder();
  }
  auto data = LayoutCache::instance().get(path, desc.includeFile);
  if (!data) {
    ENG_LOGE("LayoutReader: %s: the included layout \"%s\" cannot be loaded; a plain node is used", at.c_str(),
             desc.includeFile.c_str());
    return placeholder();
  }
  LoadedLayout inner = build(*data, path, &desc);
  if (inner.timeline) {
    // The tag is read after build because the placement may have changed it. Timeline::find with
    // the root and the root's tag then finds this timeline.
    inner.timeline->setTag(inner.root->getTag());
    inner.root->runAction(inner.timeline);
  }
  return inner.root;
}

}  // namespace eng::layout
