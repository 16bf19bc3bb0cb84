#pragma once
// Strict, locale-free number parsing for data readers: the whole text (less
// surrounding ASCII whitespace) must be one number, in range.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

namespace eng::detail {

inline std::string_view trimAscii(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'; data files sometimes write one.
inline std::string_view dropPlus(std::string_view s) {
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

template <typename T>
bool parseInteger(std::string_view text, T& out) {
  std::string_view s = dropPlus(trimAscii(text));
  if (s.empty()) return false;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

inline bool parseDouble(std::string_view text, double& out) {
  std::string_view s = dropPlus(trimAscii(text));
  if (s.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace eng::detail
