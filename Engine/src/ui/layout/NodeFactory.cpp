/*
 * Builds one engine node from one NodeSpec in two steps: createNodeOfKind picks a maker by kind
 * and sets what belongs to that kind alone, then applyCommonFields sets what all kinds share. Both
 * steps need the same spec, since the second reads its kind again and casts the node to decide how
 * its size is applied. A picture or bitmap font that fails to load is logged and the node is still
 * returned.
 */
#include "NodeFactory.h"

#include "eng/base/Log.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Panel.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextBMFont.h"

namespace eng::layout {
namespace {

void reportMissingPicture(const std::string& where, const std::string& picture) {
  ENG_LOGW("LayoutReader: %s: picture \"%s\" is missing; the node loads without it", where.c_str(), picture.c_str());
}

// Hands `loaded` back so a caller can go on only after success. An empty picture name gives false
// without a log line, as the spec asked for none.
bool loads(bool loaded, const NodeSpec& desc, const std::string& where) {
  if (!loaded && !desc.picture.empty()) reportMissingPicture(where, desc.picture);
  return loaded;
}

Node* makeSprite(const NodeSpec& desc, const std::string& where) {
  Sprite* s = Sprite::create();
  // The empty name is tested first, so setTexture is not called for it. The rectangle is applied
  // only once a texture has loaded.
  if (loads(!desc.picture.empty() && s->setTexture(desc.picture), desc, where) && desc.textureRect)
    s->setTextureRect(*desc.textureRect);
  return s;
}

Node* makeImageView(const NodeSpec& desc, const std::string& where) {
  ImageView* v = ImageView::create();
  loads(!desc.picture.empty() && v->loadTexture(desc.picture), desc, where);
  return v;
}

Node* makeText(const NodeSpec& desc) {
  Text* t = Text::create(desc.text, desc.font, desc.fontSize);
  t->setTextColor(desc.textColor);
  t->setTextAlign(desc.align);
  return t;
}

Node* makeTextAtlas(const NodeSpec& desc, const std::string& where) {
  TextAtlas* a = TextAtlas::create(desc.text, desc.picture, desc.itemWidth, desc.itemHeight, desc.startChar);
  // The result of the load is read back from the node: an empty char map file counts as a missing
  // picture.
  loads(!a->getCharMapFile().empty(), desc, where);
  return a;
}

// A missing font is logged and leaves the label empty; its name, its
// children and its text (shown once a font is set) still load.
Node* makeTextBMFont(const NodeSpec& desc, const std::string& where) {
  TextBMFont* label = TextBMFont::create();
  if (!desc.fntFile.empty() && !label->setFntFile(desc.fntFile))
    ENG_LOGW("LayoutReader: %s: bitmap font \"%s\" is missing; the label stays empty", where.c_str(),
             desc.fntFile.c_str());
  label->setString(desc.text);
  return label;
}

Node* makeLoadingBar(const NodeSpec& desc, const std::string& where) {
  LoadingBar* b = LoadingBar::create();
  loads(!desc.picture.empty() && b->loadTexture(desc.picture), desc, where);
  b->setPercent(desc.percent);
  b->setDirection(desc.barDirection);
  return b;
}

Node* makeScrollView(const NodeSpec& desc) {
  ScrollView* v = ScrollView::create();
  v->setClippingEnabled(desc.clip);
  return v;
}

}  // namespace

Node* createNodeOfKind(const NodeSpec& desc, const std::string& where) {
  switch (desc.kind) {
    case NodeKind::Sprite: return makeSprite(desc, where);
    case NodeKind::ImageView: return makeImageView(desc, where);
    // The size given here is only a start; a size in the spec is set later by applyCommonFields.
    case NodeKind::Panel: return Panel::create(Size(), desc.fill);
    case NodeKind::Widget: return Widget::create();
    case NodeKind::Text: return makeText(desc);
    case NodeKind::TextAtlas: return makeTextAtlas(desc, where);
    case NodeKind::TextBMFont: return makeTextBMFont(desc, where);
    case NodeKind::LoadingBar: return makeLoadingBar(desc, where);
    case NodeKind::ScrollView: return makeScrollView(desc);
    // These two leave the switch and become a plain Node.
    case NodeKind::Node:
    case NodeKind::Include: break;
  }
  return Node::create();
}

void applyCommonFields(Node& node, const NodeSpec& desc) {
  const CommonFields& c = desc.common;
  node.setName(c.name);
  // An optional field that is unset leaves the node's own value alone.
  if (c.tag) node.setTag(*c.tag);
  if (c.anchor) node.setAnchorPoint(*c.anchor);
  // A size in the spec is ignored for these two kinds; a TextBMFont is not among them and takes
  // it.
  const bool sizeFollowsText = desc.kind == NodeKind::Text || desc.kind == NodeKind::TextAtlas;
  if (c.size && !sizeFollowsText) {
    if (auto* v = dynamic_cast<ImageView*>(&node)) v->setStretchedSize(*c.size);
    else node.setContentSize(*c.size);
  }
  // Must come after the size is set: without an inner size the container takes the node's content
  // size, so a 300x200 view gets a 300x200 container.
  if (auto* v = dynamic_cast<ScrollView*>(&node))
    v->setInnerContainerSize(desc.innerSize ? *desc.innerSize : node.getContentSize());
  if (c.position) node.setPosition(*c.position);
  if (c.scale) node.setScale(c.scale->x, c.scale->y);
  if (c.rotation) node.setRotation(*c.rotation);
  if (c.visible) node.setVisible(*c.visible);
  if (c.opacity) node.setOpacity(*c.opacity);
  if (c.color) node.setColor(*c.color);
  node.setLocalZOrder(c.z);
}

}  // namespace eng::layout
