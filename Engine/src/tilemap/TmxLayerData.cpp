/*
 * Turns the payload of a layer's <data> element into one 32-bit gid per cell, from CSV text, from
 * base64 bytes that may be compressed, or from <tile> child elements. decodeTmxLayerData picks the
 * decoder by the encoding and compression attributes, and a decoder that fails logs its own
 * reason. The output vector is emptied before decoding and again on failure, so a caller gets a
 * complete grid or nothing. The CSV and <tile> decoders depend on that empty start, because they
 * append and use the vector's size as their cell counter.
 */
#include "tilemap/TmxLayerData.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/NumberText.h"
#include "eng/base/Base64.h"
#include "eng/base/Inflate.h"
#include "eng/base/Log.h"

namespace eng::detail {

namespace {
using tinyxml2::XMLElement;

// Stops reading as soon as the data runs past the layer.
bool tooMany(size_t cells, const std::string& layer) {
  ENG_LOGW("TmxParser::decodeLayer, layer '%s' has more than %zu cells of data", layer.c_str(), cells);
  return false;
}

// The list decoders refuse a surplus through tooMany while they read, so a mismatch found here
// means too few cells.
bool checkCount(size_t got, size_t cells, const std::string& layer) {
  if (got == cells) return true;
  ENG_LOGW("TmxParser::decodeLayer, layer '%s' has %zu cells of data, expected %zu", layer.c_str(), got, cells);
  return false;
}

bool decodeCsv(std::string_view text, size_t cells, const std::string& layer, std::vector<uint32_t>& out) {
  text = trimAscii(text);
  // Without this, empty text would enter the loop as one empty token instead of being reported as
  // zero cells.
  if (text.empty()) return checkCount(0, cells, layer);
  size_t pos = 0;
  // The bound is <= so that a trailing comma gets one more pass with an empty last token. "5,6"
  // ends with pos at 4, past its size of 3; "5,6," comes back with pos at 4, equal to its size.
  while (pos <= text.size()) {
    size_t comma = text.find(',', pos);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view token = trimAscii(text.substr(pos, comma - pos));
    bool last = comma == text.size();
    // Some writers end the list with a comma; an empty token is fine only there.
    if (!(token.empty() && last && !out.empty())) {
      uint32_t gid = 0;
      if (!parseInteger(token, gid)) {
        // The token is a view into the text with no terminator of its own, so its length is passed
        // along, cut to 32 characters to keep the log line short.
        ENG_LOGW("TmxParser::decodeLayer, layer '%s': bad CSV value '%.*s' at cell %zu", layer.c_str(),
                 static_cast<int>(std::min<size_t>(token.size(), 32)), token.data(), out.size());
        return false;
      }
      // Tested before the append, so the vector never grows past the layer however long the text
      // is.
      if (out.size() == cells) return tooMany(cells, layer);
      out.push_back(gid);
    }
    pos = comma + 1;
  }
  return checkCount(out.size(), cells, layer);
}

bool decodeBase64(std::string_view text, const char* compression, size_t cells, const std::string& layer,
                  std::vector<uint32_t>& out) {
  std::vector<uint8_t> bytes;
  if (!base64Decode(text, bytes)) {
    ENG_LOGW("TmxParser::decodeLayer, layer '%s': damaged base64 data", layer.c_str());
    return false;
  }
  const size_t expectedBytes = cells * 4;
  if (compression && *compression) {
    CompressionFormat format;
    if (std::strcmp(compression, "zlib") == 0) {
      format = CompressionFormat::Zlib;
    } else if (std::strcmp(compression, "gzip") == 0) {
      format = CompressionFormat::Gzip;
    } else {
      ENG_LOGW("TmxParser::decodeLayer, layer '%s': compression '%s' is not supported", layer.c_str(), compression);
      return false;
    }
    std::vector<uint8_t> inflated;
    std::string why;
    // One extra byte lets an oversized stream show up as a length error.
    if (!inflateData(bytes, format, expectedBytes + 1, inflated, why)) {
      ENG_LOGW("TmxParser::decodeLayer, layer '%s': %s data: %s", layer.c_str(), compression, why.c_str());
      return false;
    }
    // Plain and inflated data share the rest of the path, so the length check below covers both.
    bytes = std::move(inflated);
  }
  // The exact length keeps the loop below in range: its last read is at byte cells * 4 - 1.
  if (bytes.size() != expectedBytes) {
    ENG_LOGW("TmxParser::decodeLayer, layer '%s' has %zu bytes of data, expected %zu", layer.c_str(), bytes.size(),
             expectedBytes);
    return false;
  }
  out.resize(cells);
  for (size_t i = 0; i < cells; ++i) {
    const uint8_t* p = bytes.data() + i * 4;
    // Gids are stored low byte first, and shifting them together works on any host byte order.
    // Bytes 01 00 00 80 give 0x80000001.
    out[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  return true;
}

bool decodeTileElements(const XMLElement& data, size_t cells, const std::string& layer, std::vector<uint32_t>& out) {
  for (const XMLElement* t = data.FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
    uint32_t gid = 0;
    // A <tile> without a gid still takes up a cell and is stored as 0.
    const char* text = t->Attribute("gid");
    if (text && !parseInteger(std::string_view(text), gid)) {
      ENG_LOGW("TmxParser::decodeLayer, layer '%s': bad tile gid '%s'", layer.c_str(), text);
      return false;
    }
    if (out.size() == cells) return tooMany(cells, layer);
    out.push_back(gid);
  }
  return checkCount(out.size(), cells, layer);
}
}  // namespace

bool decodeTmxLayerData(const XMLElement& data, size_t cells, const std::string& layer, std::vector<uint32_t>& out) {
  out.clear();
  // Tested first so that chunked data gets its own message instead of a puzzling cell count.
  if (data.FirstChildElement("chunk")) {
    ENG_LOGW("TmxParser::decodeLayer, layer '%s': chunked (infinite) data is not supported", layer.c_str());
    return false;
  }
  const char* encoding = data.Attribute("encoding");
  const char* compression = data.Attribute("compression");
  const char* textPtr = data.GetText();
  std::string_view text = textPtr ? std::string_view(textPtr) : std::string_view();
  bool ok = false;
  // The order of the tests matters: compression is checked after base64 but before CSV and <tile>
  // data, so compressed data under those two is refused rather than read as plain.
  if (encoding && std::strcmp(encoding, "base64") == 0) {
    ok = decodeBase64(text, compression, cells, layer, out);
  } else if (compression && *compression) {
    ENG_LOGW("TmxParser::decodeLayer, layer '%s': compression '%s' needs base64 encoding", layer.c_str(), compression);
  } else if (encoding && std::strcmp(encoding, "csv") == 0) {
    ok = decodeCsv(text, cells, layer, out);
  } else if (!encoding) {
    ok = decodeTileElements(data, cells, layer, out);
  } else {
    ENG_LOGW("TmxParser::decodeLayer, layer '%s': encoding '%s' is not supported", layer.c_str(), encoding);
  }
  // A decoder can stop midway with cells already appended.
  if (!ok) out.clear();
  return ok;
}

}  // namespace eng::detail
