/*
 * Decodes base64 text into bytes, skipping ASCII whitespace wherever it appears. Each character is
 * looked up in a table built at compile time, and every four sextets yield three bytes. On failure
 * the output is left empty, never partly filled.
 */
#include "eng/base/Base64.h"

namespace eng {

namespace {
constexpr int8_t kWhitespace = -2;
constexpr int8_t kInvalid = -1;

struct DecodeTable {
  int8_t v[256];
  constexpr DecodeTable() : v() {
    for (int i = 0; i < 256; ++i) v[i] = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(alphabet[i])] = static_cast<int8_t>(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) v[static_cast<unsigned char>(c)] = kWhitespace;
  }
};
constexpr DecodeTable kTable;
}  // namespace

bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
  out.clear();
  // An upper bound for the decoded size, so the loop does not reallocate: 8 characters reserve 9
  // bytes and decode to 6 at most.
  out.reserve(text.size() / 4 * 3 + 3);
  uint32_t acc = 0;
  int held = 0;     // sextets in `acc`
  int padding = 0;  // '=' seen so far
  for (char ch : text) {
    int8_t v = kTable.v[static_cast<unsigned char>(ch)];
    if (v == kWhitespace) continue;
    if (ch == '=') {
      ++padding;
      continue;
    }
    // After the first '=', only whitespace or more '=' may follow.
    if (v == kInvalid || padding > 0) {
      out.clear();
      return false;
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    if (++held == 4) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      out.push_back(static_cast<uint8_t>(acc >> 8));
      out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
      held = 0;
    }
  }
  // A tail of 2 sextets holds one byte, 3 hold two; padding must fit the tail.
  bool ok = true;
  // A single sextet has 6 bits, too few for a byte. Padding may be left out, but if present it
  // must complete the group of four.
  if (held == 1) ok = false;
  else if (held == 0) ok = padding == 0;
  else ok = padding == 0 || held + padding == 4;
  if (!ok) {
    out.clear();
    return false;
  }
  if (held == 2) {
    // "TQ" gives 19 and 16, so acc is 1232, and shifting out the 4 spare bits leaves 77, 'M'.
    // Three sextets leave 2 spare bits.
    out.push_back(static_cast<uint8_t>(acc >> 4));
  } else if (held == 3) {
    out.push_back(static_cast<uint8_t>(acc >> 10));
    out.push_back(static_cast<uint8_t>(acc >> 2));
  }
  return true;
}

}  // namespace eng
