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
  ENG_LOGW("LayoutReader: %s: picture \"%s\" is missing; the node loads without it", where.c_str(),
           picture.c_str());
}

bool loads(bool loaded, const NodeSpec& spec, const std::string& where) {
  if (!loaded && !spec.picture.empty()) reportMissingPicture(where, spec.picture);
  return loaded;
}

Node* makeSprite(const NodeSpec& spec, const std::string& where) {
  Sprite* s = Sprite::create();
  if (loads(!spec.picture.empty() && s->setTexture(spec.picture), spec, where) && spec.textureRect)
    s->setTextureRect(*spec.textureRect);
  return s;
}

Node* makeImageView(const NodeSpec& spec, const std::string& where) {
  ImageView* v = ImageView::create();
  loads(!spec.picture.empty() && v->loadTexture(spec.picture), spec, where);
  return v;
}

Node* makeText(const NodeSpec& spec) {
  Text* t = Text::create(spec.text, spec.font, spec.fontSize);
  t->setTextColor(spec.textColor);
  t->setTextAlign(spec.align);
  return t;
}

Node* makeTextAtlas(const NodeSpec& spec, const std::string& where) {
  TextAtlas* a = TextAtlas::create(spec.text, spec.picture, spec.itemWidth, spec.itemHeight, spec.startChar);
  loads(!a->getCharMapFile().empty(), spec, where);
  return a;
}

// Bitmap-font labels come from another part of the engine; until it is
// wired in here they load as empty widgets, so names and children still work.
Node* makeTextBMFont(const NodeSpec& spec, const std::string& where) {
  TextBMFont* label = TextBMFont::create();
  if (!spec.fntFile.empty() && !label->setFntFile(spec.fntFile))
    ENG_LOGW("LayoutReader: %s: bitmap font \"%s\" is missing; the label stays empty", where.c_str(),
             spec.fntFile.c_str());
  label->setString(spec.text);
  return label;
}

Node* makeLoadingBar(const NodeSpec& spec, const std::string& where) {
  LoadingBar* b = LoadingBar::create();
  loads(!spec.picture.empty() && b->loadTexture(spec.picture), spec, where);
  b->setPercent(spec.percent);
  b->setDirection(spec.barDirection);
  return b;
}

Node* makeScrollView(const NodeSpec& spec) {
  ScrollView* v = ScrollView::create();
  v->setClippingEnabled(spec.clip);
  return v;
}

}  // namespace

Node* createNodeOfKind(const NodeSpec& spec, const std::string& where) {
  switch (spec.kind) {
    case NodeKind::Sprite: return makeSprite(spec, where);
    case NodeKind::ImageView: return makeImageView(spec, where);
    case NodeKind::Panel: return Panel::create(Size(), spec.fill);
    case NodeKind::Widget: return Widget::create();
    case NodeKind::Text: return makeText(spec);
    case NodeKind::TextAtlas: return makeTextAtlas(spec, where);
    case NodeKind::TextBMFont: return makeTextBMFont(spec, where);
    case NodeKind::LoadingBar: return makeLoadingBar(spec, where);
    case NodeKind::ScrollView: return makeScrollView(spec);
    case NodeKind::Node:
    case NodeKind::Include: break;
  }
  return Node::create();
}

void applyCommonFields(Node& node, const NodeSpec& spec) {
  const CommonFields& c = spec.common;
  node.setName(c.name);
  if (c.tag) node.setTag(*c.tag);
  if (c.anchor) node.setAnchorPoint(*c.anchor);
  const bool sizeFollowsText = spec.kind == NodeKind::Text || spec.kind == NodeKind::TextAtlas;
  if (c.size && !sizeFollowsText) {
    if (auto* v = dynamic_cast<ImageView*>(&node))
      v->setStretchedSize(*c.size);
    else
      node.setContentSize(*c.size);
  }
  if (auto* v = dynamic_cast<ScrollView*>(&node))
    v->setInnerContainerSize(spec.innerSize ? *spec.innerSize : node.getContentSize());
  if (c.position) node.setPosition(*c.position);
  if (c.scale) node.setScale(c.scale->x, c.scale->y);
  if (c.rotation) node.setRotation(*c.rotation);
  if (c.visible) node.setVisible(*c.visible);
  if (c.opacity) node.setOpacity(*c.opacity);
  if (c.color) node.setColor(*c.color);
  node.setLocalZOrder(c.z);
}

}  // namespace eng::layout
