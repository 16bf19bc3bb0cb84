/*
 * Converts JSON values into engine types with strict checks. The free functions test and convert
 * one value without logging; the JsonFields methods look up a key, call them and log a failure.
 * Results are gathered in locals or written after the checks, so a failed read leaves the caller's
 * variable as it was.
 */
#include "JsonFields.h"

#include <cmath>

#include "eng/base/Log.h"

namespace eng::layout {

bool jsonFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  // A double may be too large for a float, such as 1e39, so the check for finite values follows
  // the conversion.
  const auto f = static_cast<float>(v.get<double>());
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

bool jsonInt(const Json& v, int& out, int lo, int hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  // The range test comes before the cast, which would be undefined for a double that does not fit
  // an int. Written numbers like 3.0 pass as whole, 3.5 does not.
  if (!(d >= lo && d <= hi) || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

bool jsonFloats(const Json& v, float* out, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  // Room for four values, so count must not exceed 4. Copying waits until all have converted,
  // which keeps out untouched if a later one fails.
  float tmp[4];
  for (size_t i = 0; i < count; ++i)
    if (!jsonFloat(v[i], tmp[i])) return false;
  for (size_t i = 0; i < count; ++i) out[i] = tmp[i];
  return true;
}

bool jsonBytes(const Json& v, uint8_t* out, size_t count) {
  if (!v.is_array() || v.size() != count) return false;
  int tmp[4];
  for (size_t i = 0; i < count; ++i)
    if (!jsonInt(v[i], tmp[i], 0, 255)) return false;
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(tmp[i]);
  return true;
}

// The pointer leads into the JSON object, which is held by reference, so it is valid only while
// that object lives unchanged.
const Json* JsonFields::find(const char* key) const {
  auto it = m_obj.find(key);
  return it == m_obj.end() ? nullptr : &*it;
}

void JsonFields::complain(const char* key, const char* problem) const {
  ENG_LOGW("LayoutReader: %s: field \"%s\" %s; ignored", m_where.c_str(), key, problem);
}

bool JsonFields::readString(const char* key, std::string& out) const {
  const Json* v = find(key);
  if (!v) return false;
  if (!v->is_string()) {
    complain(key, "is not a string");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool JsonFields::readBool(const char* key, bool& out) const {
  const Json* v = find(key);
  if (!v) return false;
  if (!v->is_boolean()) {
    complain(key, "is not true or false");
    return false;
  }
  out = v->get<bool>();
  return true;
}

bool JsonFields::readFloat(const char* key, float& out) const {
  const Json* v = find(key);
  if (!v) return false;
  if (!jsonFloat(*v, out)) {
    complain(key, "is not a finite number");
    return false;
  }
  return true;
}

bool JsonFields::readInt(const char* key, int& out, int lo, int hi) const {
  const Json* v = find(key);
  if (!v) return false;
  if (!jsonInt(*v, out, lo, hi)) {
    complain(key, "is not a whole number in range");
    return false;
  }
  return true;
}

bool JsonFields::readByte(const char* key, uint8_t& out) const {
  int i = 0;
  if (!readInt(key, i, 0, 255)) return false;
  out = static_cast<uint8_t>(i);
  return true;
}

bool JsonFields::readVec2(const char* key, Vec2& out) const {
  const Json* v = find(key);
  if (!v) return false;
  float xy[2];
  if (!jsonFloats(*v, xy, 2)) {
    complain(key, "is not a pair of numbers");
    return false;
  }
  out = {xy[0], xy[1]};
  return true;
}

bool JsonFields::readSize(const char* key, Size& out) const {
  Vec2 v;
  if (!readVec2(key, v)) return false;
  // Zero is allowed; only negative sides are refused.
  if (v.x < 0 || v.y < 0) {
    complain(key, "has a negative side");
    return false;
  }
  out = {v.x, v.y};
  return true;
}

bool JsonFields::readScale(const char* key, Vec2& out) const {
  const Json* v = find(key);
  if (!v) return false;
  float s = 0;
  // The single number is tried without logging, so a bad value is reported once, by readVec2. A
  // plain 2 gives {2, 2}.
  if (jsonFloat(*v, s)) {
    out = {s, s};
    return true;
  }
  return readVec2(key, out);
}

bool JsonFields::readRect(const char* key, Rect& out) const {
  const Json* v = find(key);
  if (!v) return false;
  float r[4];
  // x and y may be negative, width and height may not.
  if (!jsonFloats(*v, r, 4) || r[2] < 0 || r[3] < 0) {
    complain(key, "is not [x, y, width, height]");
    return false;
  }
  out = Rect(r[0], r[1], r[2], r[3]);
  return true;
}

bool JsonFields::readColor3(const char* key, Color3B& out) const {
  const Json* v = find(key);
  if (!v) return false;
  uint8_t c[3];
  if (!jsonBytes(*v, c, 3)) {
    complain(key, "is not [r, g, b] with values 0 to 255");
    return false;
  }
  out = {c[0], c[1], c[2]};
  return true;
}

bool JsonFields::readColor4(const char* key, Color4B& out) const {
  const Json* v = find(key);
  if (!v) return false;
  uint8_t c[4];
  if (!jsonBytes(*v, c, 4)) {
    complain(key, "is not [r, g, b, a] with values 0 to 255");
    return false;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace eng::layout
