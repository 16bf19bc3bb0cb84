/*
 * Limits what a node and its children draw to a rectangle in the node's own coordinates.
 */
#include "eng/scene/ClippingNode.h"

#include "eng/render/Renderer.h"

namespace eng {

void ClippingNode::visit(const DrawContext& ctx) {
  if (!m_clip || !ctx.renderer || !isVisible()) {
    Node::visit(ctx);
    return;
  }
  const AffineTransform toWorld = ctx.parentToWorld.concat(getNodeToParentTransform());
  // A turned rectangle clips to its upright bounds.
  ctx.renderer->pushClip(transformedBounds(toWorld, *m_clip));
  Node::visit(ctx);
  ctx.renderer->popClip();
}

}  // namespace eng
