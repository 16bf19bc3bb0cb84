/*
 * Parses layout JSON into a LayoutData tree that can be built many times. parseLayout checks the
 * document's format, version and root, and gives up only there. parseNode then walks the tree,
 * reading kind, common fields, kind fields, tracks and children in that order; a problem inside a
 * node is logged and the rest goes on. ParseState travels through the whole walk and gathers the
 * largest key frame, which the timeline, parsed last, needs for its default duration.
 */
#include <algorithm>
#include <climits>

#include "JsonFields.h"
#include "KeyframeParser.h"
#include "LayoutData.h"
#include "eng/base/Log.h"

namespace eng::layout {
namespace {

// Deeper node trees are cut off here (their children are dropped, logged).
constexpr int kMaxNodeDepth = 64;

struct KindName {
  const char* name;
  NodeKind kind;
};
constexpr KindName kKinds[] = {
    {"Node", NodeKind::Node},
    {"Sprite", NodeKind::Sprite},
    {"ImageView", NodeKind::ImageView},
    {"Panel", NodeKind::Panel},
    {"Widget", NodeKind::Widget},
    {"Text", NodeKind::Text},
    {"TextAtlas", NodeKind::TextAtlas},
    {"TextBMFont", NodeKind::TextBMFont},
    {"LoadingBar", NodeKind::LoadingBar},
    {"ScrollView", NodeKind::ScrollView},
    {"Include", NodeKind::Include},
};

// One instance serves the whole file. A lastKeyFrame of -1 means that no key has been kept so far,
// as 0 is a valid frame.
struct ParseState {
  std::string source;
  int lastKeyFrame = -1;
};

// Looks the name up directly because JsonFields needs this label before it can read anything. A
// missing or non-string name gives an empty one.
std::string describe(const ParseState& st, const Json& j) {
  auto it = j.find("name");
  std::string name = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  return st.source + ": node \"" + name + "\"";
}

// A missing or unknown kind still yields a Node, so its common fields and children are kept. Names
// must match exactly, including case.
NodeKind readKind(const JsonFields& f) {
  std::string kind;
  if (!f.readString("kind", kind)) {
    ENG_LOGW("LayoutReader: %s: no \"kind\"; loaded as a plain Node", f.where().c_str());
    return NodeKind::Node;
  }
  for (const auto& k : kKinds)
    if (kind == k.name) return k.kind;
  ENG_LOGW("LayoutReader: %s: unknown kind \"%s\"; loaded as a plain Node", f.where().c_str(), kind.c_str());
  return NodeKind::Node;
}

// An optional is set only when its read succeeds, so the starting values of the locals never reach
// c. This lets the builder tell a field that was left out from one that was given its default
// value.
void readCommon(const JsonFields& f, CommonFields& c) {
  f.readString("name", c.name);
  int i = 0;
  if (f.readInt("tag", i, INT_MIN, INT_MAX)) c.tag = i;
  Vec2 v;
  if (f.readVec2("position", v)) c.position = v;
  if (f.readVec2("anchor", v)) c.anchor = v;
  if (f.readScale("scale", v)) c.scale = v;
  Size s;
  if (f.readSize("size", s)) c.size = s;
  float r = 0;
  if (f.readFloat("rotation", r)) c.rotation = r;
  bool b = true;
  if (f.readBool("visible", b)) c.visible = b;
  uint8_t o = 255;
  if (f.readByte("opacity", o)) c.opacity = o;
  Color3B col;
  if (f.readColor3("color", col)) c.color = col;
  // Not an optional, so it is read in place and stays 0 when absent.
  f.readInt("z", c.z, INT_MIN, INT_MAX);
}

void readAlign(const JsonFields& f, TextAlign& out) {
  std::string a;
  if (!f.readString("align", a)) return;
  if (a == "left") out = TextAlign::Left;
  else if (a == "center") out = TextAlign::Center;
  else if (a == "right") out = TextAlign::Right;
  else f.complain("align", "is not left, center or right");
}

// Reads just the fields of the node's own kind; a field meant for another kind is ignored without
// a log line. Reads go straight into n, so a failed one leaves the default from NodeSpec.
void readKindFields(const JsonFields& f, NodeSpec& n) {
  switch (n.kind) {
    case NodeKind::Sprite:
      f.readString("picture", n.picture);
      if (Rect r; f.readRect("textureRect", r)) n.textureRect = r;
      break;
    case NodeKind::ImageView: f.readString("picture", n.picture); break;
    case NodeKind::Panel: f.readColor4("fill", n.fill); break;
    case NodeKind::Text:
      f.readString("text", n.text);
      f.readString("font", n.font);
      // By now the bad size has overwritten the default, so 24 has to be restored by hand.
      if (f.readFloat("fontSize", n.fontSize) && n.fontSize <= 0) {
        f.complain("fontSize", "is not above 0 (24 is used)");
        n.fontSize = 24;
      }
      f.readColor4("textColor", n.textColor);
      readAlign(f, n.align);
      break;
    case NodeKind::TextAtlas:
      f.readString("text", n.text);
      f.readString("picture", n.picture);
      f.readInt("itemWidth", n.itemWidth, 0, 65536);
      f.readInt("itemHeight", n.itemHeight, 0, 65536);
      if (f.readString("startChar", n.startChar) && n.startChar.size() != 1)
        f.complain("startChar", "is not one character (its first one is used)");
      break;
    case NodeKind::TextBMFont:
      f.readString("text", n.text);
      f.readString("fntFile", n.fntFile);
      break;
    case NodeKind::LoadingBar: {
      f.readString("picture", n.picture);
      f.readFloat("percent", n.percent);
      std::string d;
      if (f.readString("direction", d)) {
        if (d == "left") n.barDirection = LoadingBarDirection::Left;
        else if (d == "right") n.barDirection = LoadingBarDirection::Right;
        else f.complain("direction", "is not left or right");
      }
      break;
    }
    case NodeKind::ScrollView: {
      if (Size s; f.readSize("innerSize", s)) n.innerSize = s;
      f.readBool("clip", n.clip);
      std::string d;
      // The value is checked but not stored, so it has no effect beyond the log line.
      if (f.readString("direction", d) && d != "vertical")
        f.complain("direction", "is not vertical (vertical is used)");
      break;
    }
    case NodeKind::Include:
      // includeFile then stays empty, and buildInclude makes a plain node from it.
      if (!f.readString("file", n.includeFile)) f.complain("file", "is missing");
      break;
    case NodeKind::Node:
    case NodeKind::Widget: break;
  }
}

// False means that j is not an object and the caller should drop it. Other problems, such as a bad
// children list, still return true and keep the node with what was read.
bool parseNode(const Json& j, ParseState& st, int depth, NodeSpec& out) {
  if (!j.is_object()) {
    ENG_LOGW("LayoutReader: %s: a node is not an object; skipped", st.source.c_str());
    return false;
  }
  JsonFields f(j, describe(st, j));
  out.kind = readKind(f);
  readCommon(f, out.common);
  readKindFields(f, out);
  // Raises st.lastKeyFrame as a side effect, which carries the largest key frame from node to
  // node.
  out.tracks = parseTracks(f, st.lastKeyFrame);
  const Json* children = f.find("children");
  if (!children) return true;
  if (!children->is_array()) {
    f.complain("children", "is not a list");
    return true;
  }
  if (out.kind == NodeKind::Include) {
    // An Include gets its content from its file, so a list here is dropped; an empty one passes
    // without a log line.
    if (!children->empty()) f.complain("children", "do not apply to an Include");
    return true;
  }
  // The root has depth 0, so nodes exist down to depth 63 and the children of those are dropped.
  // This also bounds the recursion here and in LayoutBuilder::buildNode.
  if (depth + 1 >= kMaxNodeDepth) {
    f.complain("children", "lie too deep in the tree");
    return true;
  }
  out.children.reserve(children->size());
  for (const Json& c : *children) {
    NodeSpec child;
    if (parseNode(c, st, depth + 1, child)) out.children.push_back(std::move(child));
  }
  return true;
}

}  // namespace

std::shared_ptr<const LayoutData> parseLayout(std::string_view text, const std::string& source) {
  // The final false turns exceptions off: bad JSON comes back as a discarded value, tested next.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    ENG_LOGE("LayoutReader: %s is not valid JSON", source.c_str());
    return nullptr;
  }
  // contains comes before [] because doc is not const, and [] would insert a null for a missing
  // key. A format that is not a string simply compares unequal.
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != "plindor-layout") {
    ENG_LOGE("LayoutReader: %s is not a layout (\"format\" must be \"plindor-layout\")", source.c_str());
    return nullptr;
  }
  if (!doc.contains("version") || doc["version"] != 1) {
    ENG_LOGE("LayoutReader: %s has an unsupported \"version\" (1 is read)", source.c_str());
    return nullptr;
  }
  if (!doc.contains("root") || !doc["root"].is_object()) {
    ENG_LOGE("LayoutReader: %s has no \"root\" object", source.c_str());
    return nullptr;
  }
  auto data = std::make_shared<LayoutData>();
  data->source = source;
  ParseState st{source};
  // The result can be ignored, as the root is already known to be an object and parseNode fails on
  // nothing else.
  parseNode(doc["root"], st, 0, data->root);
  if (doc.contains("timeline")) {
    // Has to follow the node walk, which brings lastKeyFrame to its final value. Keys of included
    // files do not count, since those files are parsed separately.
    data->timeline = parseTimeline(doc["timeline"], source, st.lastKeyFrame);
  } else if (st.lastKeyFrame >= 0) {
    ENG_LOGW("LayoutReader: %s has keyframes but no \"timeline\"; they are ignored", source.c_str());
  }
  return data;
}

}  // namespace eng::layout
