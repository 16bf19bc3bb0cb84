// Turns the XML form of a property list into a PlistValue tree.
#include <tinyxml2.h>

#include <cstring>

#include "base/NumberText.h"
#include "eng/base/Base64.h"
#include "eng/base/Log.h"
#include "eng/base/PropertyList.h"
#include "platform/ReadResource.h"

namespace eng {

namespace {
using tinyxml2::XMLElement;

// GetText() gives null for an element without text, and a view must not be built from null, so
// that case reads as empty. The view points into the XML document and is valid only while that
// lives.
std::string_view textOf(const XMLElement& e) {
  const char* t = e.GetText();
  return t ? std::string_view(t) : std::string_view();
}

bool is(const XMLElement& e, const char* name) { return std::strcmp(e.Name(), name) == 0; }

// Returns false so that a reader can log and fail in one statement. The readers above pass that
// false on without a line of their own.
bool bad(const XMLElement& e, const char* why) {
  ENG_LOGW("PropertyList::parse, line %d: <%s> %s", e.GetLineNum(), e.Name(), why);
  return false;
}

// Declared ahead because the dict and array readers call it for their children, and it calls them
// in turn.
bool readValue(const XMLElement& e, PlistValue& out);

// Children come in pairs, a key and then its value. Given key a, integer 1 and key b, the first
// round stores a and the second fails because b has no value.
bool readDict(const XMLElement& e, PlistValue& out) {
  out = PlistValue::dict();
  for (const XMLElement* k = e.FirstChildElement(); k; k = k->NextSiblingElement()) {
    if (!is(*k, "key")) return bad(*k, "stands where a <key> is expected");
    const XMLElement* v = k->NextSiblingElement();
    if (!v) return bad(*k, "has no value");
    PlistValue value;
    if (!readValue(*v, value)) return false;
    out.set(std::string(textOf(*k)), std::move(value));
    // Step onto the value, so that the loop's own step lands on the next key.
    k = v;
  }
  return true;
}

bool readArray(const XMLElement& e, PlistValue& out) {
  out = PlistValue::array();
  for (const XMLElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) {
    PlistValue value;
    // One bad item fails the whole array, and with it the whole parse.
    if (!readValue(*c, value)) return false;
    out.append(std::move(value));
  }
  return true;
}

// Recursion depth is bounded by the XML reader's own element depth limit.
bool readValue(const XMLElement& e, PlistValue& out) {
  if (is(e, "dict")) return readDict(e, out);
  if (is(e, "array")) return readArray(e, out);
  if (is(e, "string")) {
    out = PlistValue::string(std::string(textOf(e)));
  } else if (is(e, "integer")) {
    int64_t v = 0;
    // Empty text, a fraction such as 1.5 or a number beyond 64 bits is refused rather than rounded
    // or clamped.
    if (!detail::parseInteger(textOf(e), v)) return bad(e, "does not hold a 64-bit integer");
    out = PlistValue::integer(v);
  } else if (is(e, "real")) {
    double v = 0;
    if (!detail::parseDouble(textOf(e), v)) return bad(e, "does not hold a number");
    out = PlistValue::real(v);
  } else if (is(e, "true") || is(e, "false")) {
    out = PlistValue::boolean(is(e, "true"));
  } else if (is(e, "data")) {
    std::vector<uint8_t> bytes;
    if (!base64Decode(textOf(e), bytes)) return bad(e, "holds damaged base64");
    out = PlistValue::data(std::move(bytes));
  } else if (is(e, "date")) {
    // The date stays text; its form is not checked.
    out = PlistValue::date(std::string(detail::trimAscii(textOf(e))));
  } else {
    return bad(e, "is not a property list value");
  }
  return true;
}
}  // namespace

std::optional<PlistValue> parsePropertyList(std::string_view xml) {
  // The binary form begins with these six letters; catching it first gives a clearer message than
  // an XML error would.
  if (xml.substr(0, 6) == "bplist") {
    ENG_LOGW("PropertyList::parse, binary property lists are not supported");
    return std::nullopt;
  }
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    ENG_LOGW("PropertyList::parse, not valid XML: %s", doc.ErrorStr());
    return std::nullopt;
  }
  const XMLElement* root = doc.RootElement();
  // The wrapper is optional: a document whose root is itself a dict or another value is read
  // directly.
  if (root && is(*root, "plist")) {
    const XMLElement* only = root->FirstChildElement();
    if (!only || only->NextSiblingElement()) {
      ENG_LOGW("PropertyList::parse, <plist> must hold exactly one value");
      return std::nullopt;
    }
    root = only;
  }
  if (!root) {
    ENG_LOGW("PropertyList::parse, the document holds no value");
    return std::nullopt;
  }
  PlistValue value;
  // On failure the value may hold the part read so far, which is dropped here.
  if (!readValue(*root, value)) return std::nullopt;
  return value;
}

std::optional<PlistValue> loadPropertyList(const std::string& name) {
  std::string text, path;
  if (!detail::readResource(name, "PropertyList::load", text, path)) return std::nullopt;
  auto value = parsePropertyList(text);
  // The parser has already logged the cause; this line adds the resource name, which the parser
  // does not know.
  if (!value) ENG_LOGW("PropertyList::load, '%s' was not loaded", name.c_str());
  return value;
}

}  // namespace eng
