/*
 * Shared helpers that turn XML attributes and <properties> lists into values for the map and tile
 * set parsers. A missing attribute counts as success and leaves the target untouched, so callers
 * set their defaults first; a value that is present but unusable is logged and refused.
 * parseTmxXml comes before the rest, as a document's root may be used only after it has succeeded.
 */
#include "tilemap/TmxXmlRead.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace eng::detail {

using tinyxml2::XMLElement;

// The target already holds the negative number when this fails, so it is of use only after true.
bool readTmxNonNegative(const XMLElement& e, const char* name, int& out) {
  if (!readTmxNumber(e, name, out)) return false;
  if (out >= 0) return true;
  ENG_LOGW("TmxParser::parse, <%s> has a negative %s", e.Name(), name);
  return false;
}

bool readTmxFloat(const XMLElement& e, const char* name, float& out) {
  const char* text = e.Attribute(name);
  if (!text) return true;
  double v = 0;
  if (parseDouble(std::string_view(text), v) && std::isfinite(v) && std::fabs(v) < 1e30) {
    out = static_cast<float>(v);
    return true;
  }
  ENG_LOGW("TmxParser::parse, <%s> has a bad %s=\"%s\"", e.Name(), name, text);
  return false;
}

void readTmxProperties(const XMLElement& owner, TmxProperties& out) {
  const XMLElement* list = owner.FirstChildElement("properties");
  if (!list) return;
  for (const XMLElement* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    if (!name) {
      ENG_LOGW("TmxParser::parse, a <property> without a name is skipped");
      continue;
    }
    TmxProperty prop;
    // Multi-line values are written as element text instead of an attribute.
    const char* value = p->Attribute("value");
    if (!value) value = p->GetText();
    if (value) prop.value = value;
    if (const char* type = p->Attribute("type")) prop.type = type;
    // When a name occurs twice, the later property wins.
    out[name] = std::move(prop);
  }
}

bool parseTmxXml(tinyxml2::XMLDocument& doc, std::string_view xml, const char* rootName, const char* what) {
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    ENG_LOGW("TmxParser::parse, %s is not valid XML: %s", what, doc.ErrorStr());
    return false;
  }
  const XMLElement* root = doc.RootElement();
  // The name check also catches a file of the wrong kind, such as a tile set given as a map.
  if (!root || std::strcmp(root->Name(), rootName) != 0) {
    ENG_LOGW("TmxParser::parse, %s has no <%s> root element", what, rootName);
    return false;
  }
  return true;
}

// Entries are grouped by feature, and the first use of a feature starts its list.
void noteUnsupported(TmxMapData& map, const char* feature, std::string who) {
  map.unsupported[feature].push_back(std::move(who));
}

}  // namespace eng::detail
