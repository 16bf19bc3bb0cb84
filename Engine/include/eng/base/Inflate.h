#pragma once
// Decompression of deflate data in a zlib or gzip wrapper (through zlib).
//
// Supported: one complete zlib stream, or one gzip member, with checksums
// verified. Not supported: raw deflate, concatenated gzip members, bytes after
// the end of the stream (all fail).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class CompressionFormat { Zlib, Gzip };

// Replaces `out` with the inflated bytes. Output beyond `maxOutput` bytes is
// a failure, which bounds memory for hostile input. On failure `out` is empty
// and `error` says why.
bool inflateData(std::span<const uint8_t> in, CompressionFormat format, size_t maxOutput, std::vector<uint8_t>& out,
                 std::string& error);

}  // namespace eng
