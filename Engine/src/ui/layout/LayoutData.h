#pragma once
// A layout file as parsed once: a tree of node descriptions and the
// timeline. Built into fresh nodes every time the layout is loaded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/base/Types.h"
#include "eng/render/TextureCache.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/TimelineData.h"

namespace eng::layout {

enum class NodeKind {
  Node,
  Sprite,
  ImageView,
  Panel,
  Widget,
  Text,
  TextAtlas,
  TextBMFont,
  LoadingBar,
  ScrollView,
  Include
};

// Fields every kind may carry; unset ones keep the kind's own defaults.
struct CommonFields {
  std::string name;
  std::optional<int> tag;
  std::optional<Vec2> position, anchor, scale;
  std::optional<Size> size;
  std::optional<float> rotation;
  std::optional<bool> visible;
  std::optional<uint8_t> opacity;
  std::optional<Color3B> color;
  int z = 0;
};

struct NodeSpec {
  NodeKind kind = NodeKind::Node;
  CommonFields common;
  // Kind fields (each kind reads its own).
  std::string picture;
  std::optional<Rect> textureRect;
  Color4B fill{0, 0, 0, 0};
  std::string text;
  std::string font = "Arial";
  float fontSize = 24;
  Color4B textColor{255, 255, 255, 255};
  TextAlign align = TextAlign::Left;
  int itemWidth = 0, itemHeight = 0;
  std::string startChar = "0";
  std::string fntFile;
  float percent = 0;
  LoadingBarDirection barDirection = LoadingBarDirection::Left;
  std::optional<Size> innerSize;
  bool clip = true;
  std::string includeFile;

  std::vector<std::shared_ptr<const TimelineTrack>> tracks;
  std::vector<NodeSpec> children;
};

struct LayoutData {
  std::string source;  // file name (or a label for text given in memory), for log lines
  NodeSpec root;
  std::shared_ptr<const TimelineData> timeline;  // null: the file has none
};

// Parses a layout document; null (with a log line) when it is unusable as a
// whole. Problems inside nodes are logged and skipped.
std::shared_ptr<const LayoutData> parseLayout(std::string_view text, const std::string& source);

}  // namespace eng::layout
