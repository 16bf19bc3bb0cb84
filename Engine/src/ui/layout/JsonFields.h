#pragma once
// Typed reads of one JSON object's fields. A missing field reads nothing
// quietly; a field of the wrong type or out of range is logged (naming the
// file and the node) and reads nothing, so the caller keeps its default.
#include <nlohmann/json.hpp>
#include <string>

#include "eng/base/Types.h"

namespace eng::layout {

using Json = nlohmann::json;

class JsonFields {
 public:
  // `where` names the object in log lines ("menu.csb: node \"btn\"").
  JsonFields(const Json& object, std::string where) : m_obj(object), m_where(std::move(where)) {}

  const std::string& where() const { return m_where; }
  const Json* find(const char* key) const;
  void complain(const char* key, const char* problem) const;

  bool readString(const char* key, std::string& out) const;
  bool readBool(const char* key, bool& out) const;
  bool readFloat(const char* key, float& out) const;
  bool readInt(const char* key, int& out, int lo, int hi) const;
  bool readByte(const char* key, uint8_t& out) const;
  bool readVec2(const char* key, Vec2& out) const;
  bool readSize(const char* key, Size& out) const;   // both sides >= 0
  bool readScale(const char* key, Vec2& out) const;  // a number or [sx, sy]
  bool readRect(const char* key, Rect& out) const;
  bool readColor3(const char* key, Color3B& out) const;
  bool readColor4(const char* key, Color4B& out) const;

 private:
  const Json& m_obj;
  std::string m_where;
};

// Value readers shared with keyframes: false for the wrong type or range.
bool jsonFloat(const Json& v, float& out);
bool jsonInt(const Json& v, int& out, int lo, int hi);
bool jsonFloats(const Json& v, float* out, size_t count);
bool jsonBytes(const Json& v, uint8_t* out, size_t count);

}  // namespace eng::layout
