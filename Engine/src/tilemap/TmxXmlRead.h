#pragma once
// Attribute and element readers shared by the map and tile-set parsers.
// Missing attributes keep the caller's default; malformed ones log a line
// and return false, which fails the load.
#include <tinyxml2.h>

#include <string>
#include <string_view>

#include "base/NumberText.h"
#include "eng/base/Log.h"
#include "eng/tilemap/TmxMapData.h"

namespace eng::detail {

// Bounds the memory and arithmetic a hostile file can ask for.
constexpr int kTmxMaxSide = 1 << 16;

template <typename T>
bool readTmxNumber(const tinyxml2::XMLElement& e, const char* name, T& out) {
  const char* text = e.Attribute(name);
  if (!text) return true;
  if (parseInteger(std::string_view(text), out)) return true;
  ENG_LOGW("TmxParser::parse, <%s> has a bad %s=\"%s\"", e.Name(), name, text);
  return false;
}

bool readTmxNonNegative(const tinyxml2::XMLElement& e, const char* name, int& out);
bool readTmxFloat(const tinyxml2::XMLElement& e, const char* name, float& out);
void readTmxProperties(const tinyxml2::XMLElement& owner, TmxProperties& out);
// Parses `xml` and checks the root element's name; `what` names the text in
// the log line.
bool parseTmxXml(tinyxml2::XMLDocument& doc, std::string_view xml, const char* rootName, const char* what);
// Records that `who` uses a feature the map node does not draw.
void noteUnsupported(TmxMapData& map, const char* feature, std::string who);

}  // namespace eng::detail
