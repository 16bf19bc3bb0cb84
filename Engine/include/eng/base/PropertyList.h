#pragma once
// Apple XML property lists (the format particle editors write).
//
// Supported: <plist> holding one value (or a bare value as the root), with
// <dict>, <array>, <string>, <integer> (64-bit), <real>, <true/>, <false/>,
// <data> (base64, decoded to bytes) and <date> (kept as text).
// Refused with a log line: binary plists ("bplist00"), the OpenStep text
// form, unknown elements, malformed numbers or base64, a <key> without a
// value, and nesting deeper than the XML reader allows.
// A repeated key in a dict: lookups see the last one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlistValue {
 public:
  enum class Type { String, Integer, Real, Boolean, Data, Date, Array, Dict };

  PlistValue() = default;  // an empty string
  static PlistValue string(std::string s);
  static PlistValue integer(int64_t v);
  static PlistValue real(double v);
  static PlistValue boolean(bool v);
  static PlistValue data(std::vector<uint8_t> bytes);
  static PlistValue date(std::string text);
  static PlistValue array();
  static PlistValue dict();

  Type type() const { return m_type; }
  bool isDict() const { return m_type == Type::Dict; }
  bool isArray() const { return m_type == Type::Array; }

  // Raw contents; each is empty/zero unless the type matches.
  const std::string& text() const { return m_text; }  // String and Date
  int64_t integerValue() const { return m_int; }
  double realValue() const { return m_real; }
  bool boolValue() const { return m_bool; }
  const std::vector<uint8_t>& bytes() const { return m_bytes; }

  // Array items, or dict values in file order (keys() runs in parallel).
  const std::vector<PlistValue>& items() const { return m_items; }
  const std::vector<std::string>& keys() const { return m_keys; }
  size_t size() const { return m_items.size(); }

  // Building (array and dict only; ignored on other types).
  void append(PlistValue v);
  void set(std::string key, PlistValue v);

  // Dict lookup; null when missing or when this is not a dict.
  const PlistValue* find(std::string_view key) const;

  // Numeric view: Integer, Real, Boolean (0/1), or a String holding one
  // number. Nullopt for anything else.
  std::optional<double> asNumber() const;

  // Typed dict reads; `fallback` when the key is missing or the value does
  // not convert. Integers from reals truncate toward zero; out-of-range
  // values give the fallback.
  double getDouble(std::string_view key, double fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  int getInt(std::string_view key, int fallback = 0) const;
  bool getBool(std::string_view key, bool fallback = false) const;  // also "true"/"YES"/"1"
  // String or Date text; numbers are not formatted.
  std::string getString(std::string_view key, const std::string& fallback = {}) const;

 private:
  explicit PlistValue(Type t) : m_type(t) {}
  Type m_type = Type::String;
  std::string m_text;
  int64_t m_int = 0;
  double m_real = 0;
  bool m_bool = false;
  std::vector<uint8_t> m_bytes;
  std::vector<PlistValue> m_items;
  std::vector<std::string> m_keys;
};

// The root value of a property list; nullopt (with a log line) on bad input.
std::optional<PlistValue> parsePropertyList(std::string_view xml);
// Reads a property list by name through FileUtils search paths.
std::optional<PlistValue> loadPropertyList(const std::string& name);

}  // namespace eng
