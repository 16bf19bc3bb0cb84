/*
 * Reads and writes the window's last geometry and state as a small JSON object. Reading goes from
 * bytes to a parsed document to a checked KeptWindow, and one bad field rejects the whole. Writing
 * must keep the same keys, array orders and state names, since the reader accepts nothing else.
 */
#include "KeptWindowFile.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "Base/BaseUtil.h"
#include "eng/base/Log.h"

namespace host {
namespace {

using nlohmann::json;

// Both directions use this table, so renaming a state makes files already written with the old
// name read as damaged.
constexpr std::array<std::pair<KeptWindow::State, const char*>, 3> kStates{
    {{KeptWindow::State::Normal, "normal"},
     {KeptWindow::State::Maximized, "maximized"},
     {KeptWindow::State::Fullscreen, "fullscreen"}}};

// Far beyond any desktop, so a number that reads is also one SDL takes.
constexpr int kFarthest = 1 << 16;

bool whole(const json& v, int lo, int hi, int& out) {
  if (!v.is_number_integer()) return false;
  // Checked before the signed conversion: 18446744073709551615 would become -1, which passes a
  // range of -65536 to 65536.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(hi)) return false;
  const auto n = v.get<long long>();
  if (n < lo || n > hi) return false;
  out = static_cast<int>(n);
  return true;
}

bool pair(const json& v, int lo, int hi, int& a, int& b) {
  return v.is_array() && v.size() == 2 && whole(v[0], lo, hi, a) && whole(v[1], lo, hi, b);
}

// The window the document describes, if it is one.
std::optional<KeptWindow> fromDocument(const json& doc) {
  // Fields are filled in as they pass their checks; a later failure drops the half-filled object
  // with them.
  KeptWindow k;
  if (!doc.is_object()) return std::nullopt;
  // A missing key gives a null value, which fails the checks below like a wrong type does.
  const json& position = doc.value("position", json());
  const json& size = doc.value("size", json());
  const json& borders = doc.value("borders", json());
  if (!pair(position, -kFarthest, kFarthest, k.x, k.y) || !pair(size, 1, kFarthest, k.width, k.height))
    return std::nullopt;
  // The order is that of the borders array in writeKeptWindow: top, left, bottom, right.
  const std::array<int*, 4> edges{&k.top, &k.left, &k.bottom, &k.right};
  if (!borders.is_array() || borders.size() != edges.size()) return std::nullopt;
  for (size_t i = 0; i < edges.size(); ++i)
    if (!whole(borders[i], 0, 1024, *edges[i])) return std::nullopt;
  const json& state = doc.value("state", json());
  for (const auto& [s, name] : kStates)
    if (state == name) {
      k.state = s;
      return k;
    }
  return std::nullopt;
}

}  // namespace

std::optional<KeptWindow> readKeptWindow(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!BaseUtil::readRegularFile(path, bytes)) return std::nullopt;  // none yet
  // A window's few numbers: anything much longer is not this file.
  std::optional<KeptWindow> kept;
  // With exceptions off, broken JSON parses to a discarded value, which is not an object and so
  // gives no window.
  if (bytes.size() <= 4096) kept = fromDocument(json::parse(bytes.begin(), bytes.end(), nullptr, false));
  if (!kept) ENG_LOGW("plindor: %s is damaged; the window opens fitted to the screen", path.c_str());
  return kept;
}

bool writeKeptWindow(const std::string& path, const KeptWindow& k) {
  const char* state = "normal";
  for (const auto& [s, name] : kStates)
    if (s == k.state) state = name;
  const json doc = {{"position", {k.x, k.y}},
                    {"size", {k.width, k.height}},
                    {"borders", {k.top, k.left, k.bottom, k.right}},
                    {"state", state}};
  const std::string text = doc.dump() + "\n";
  return BaseUtil::writeFileReplacing(path, text.data(), text.size());
}

}  // namespace host
