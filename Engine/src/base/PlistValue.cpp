/*
 * Builds typed property list values and reads them back with forgiving getters. A dict keeps its
 * keys and values in two lists that share an index. The typed getters look a key up through
 * find(), convert what they can and return the caller's fallback for a missing key or an
 * unsuitable value.
 */
#include <strings.h>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "base/NumberText.h"
#include "eng/base/PropertyList.h"

namespace eng {

PlistValue PlistValue::string(std::string s) {
  PlistValue v(Type::String);
  v.m_text = std::move(s);
  return v;
}

PlistValue PlistValue::integer(int64_t i) {
  PlistValue v(Type::Integer);
  v.m_int = i;
  return v;
}

PlistValue PlistValue::real(double d) {
  PlistValue v(Type::Real);
  v.m_real = d;
  return v;
}

PlistValue PlistValue::boolean(bool b) {
  PlistValue v(Type::Boolean);
  v.m_bool = b;
  return v;
}

PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
  PlistValue v(Type::Data);
  v.m_bytes = std::move(bytes);
  return v;
}

PlistValue PlistValue::date(std::string text) {
  PlistValue v(Type::Date);
  v.m_text = std::move(text);
  return v;
}

PlistValue PlistValue::array() { return PlistValue(Type::Array); }
PlistValue PlistValue::dict() { return PlistValue(Type::Dict); }

void PlistValue::append(PlistValue v) {
  // On anything but an array the value is silently dropped.
  if (m_type == Type::Array) m_items.push_back(std::move(v));
}

void PlistValue::set(std::string key, PlistValue v) {
  if (m_type != Type::Dict) return;
  // Both lists must grow together, since an index found in one is used in the other. A repeated
  // key is added again, not replaced.
  m_keys.push_back(std::move(key));
  m_items.push_back(std::move(v));
}

const PlistValue* PlistValue::find(std::string_view key) const {
  if (m_type != Type::Dict) return nullptr;
  // From the back so that a repeated key reads as its last value.
  for (size_t i = m_keys.size(); i-- > 0;)
    if (m_keys[i] == key) return &m_items[i];
  return nullptr;
}

std::optional<double> PlistValue::asNumber() const {
  double v = 0;
  switch (m_type) {
    case Type::Integer: v = static_cast<double>(m_int); break;
    case Type::Real: v = m_real; break;
    case Type::Boolean: v = m_bool ? 1.0 : 0.0; break;
    case Type::String:
      // The whole text must be a number: "12" gives 12, "12px" gives nothing.
      if (!detail::parseDouble(m_text, v)) return std::nullopt;
      break;
    default: return std::nullopt;
  }
  // Text such as "inf" or "nan" parses as a double, so it is turned away here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

double PlistValue::getDouble(std::string_view key, double fallback) const {
  const PlistValue* v = find(key);
  auto n = v ? v->asNumber() : std::nullopt;
  return n ? *n : fallback;
}

float PlistValue::getFloat(std::string_view key, float fallback) const {
  double d = getDouble(key, fallback);
  // Checked before the cast, because converting a double beyond float's range is undefined; 1e39
  // gives the fallback.
  return std::fabs(d) <= FLT_MAX ? static_cast<float>(d) : fallback;
}

int PlistValue::getInt(std::string_view key, int fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->m_type == Type::Integer) {
    // 3000000000 gives the fallback rather than a wrapped value.
    bool fits = v->m_int >= std::numeric_limits<int>::min() && v->m_int <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(v->m_int) : fallback;
  }
  auto n = v->asNumber();
  if (!n) return fallback;
  // The fraction is cut toward zero before the range check: 2.9 reads as 2, -2.9 as -2, and
  // 2147483647.5 still fits.
  double t = std::trunc(*n);
  bool fits = t >= std::numeric_limits<int>::min() && t <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(t) : fallback;
}

bool PlistValue::getBool(std::string_view key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->m_type == Type::String) {
    std::string_view s = detail::trimAscii(v->m_text);
    // Text is matched as words, ignoring case: " YES " is true, while "2" is in neither list and
    // gives the fallback, though an integer 2 would be true.
    for (const char* yes : {"true", "yes", "1"})
      if (s.size() == std::strlen(yes) && strncasecmp(s.data(), yes, s.size()) == 0) return true;
    for (const char* no : {"false", "no", "0"})
      if (s.size() == std::strlen(no) && strncasecmp(s.data(), no, s.size()) == 0) return false;
    return fallback;
  }
  auto n = v->asNumber();
  return n ? *n != 0 : fallback;
}

std::string PlistValue::getString(std::string_view key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  // A date is handed out as its text, but numbers and booleans are not converted.
  if (!v || (v->m_type != Type::String && v->m_type != Type::Date)) return fallback;
  return v->m_text;
}

}  // namespace eng
