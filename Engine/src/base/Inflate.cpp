/*
 * Decompresses a whole zlib or gzip buffer into a vector, with a cap on the output size. Input
 * goes to zlib in slices, output comes back through a fixed stack buffer, and each round is
 * checked before its bytes are appended. A failure leaves the output empty and the error set,
 * while success means that one complete stream filled the input exactly.
 */
#include "eng/base/Inflate.h"

#include <zlib.h>

#include <algorithm>

namespace eng {

namespace {
// zlib takes sizes as uInt; feed it in slices that always fit.
constexpr size_t kSlice = 1u << 20;

bool fail(std::vector<uint8_t>& out, std::string& error, std::string why) {
  out.clear();
  error = std::move(why);
  return false;
}
}  // namespace

bool inflateData(std::span<const uint8_t> in, CompressionFormat format, size_t maxOutput, std::vector<uint8_t>& out,
                 std::string& error) {
  out.clear();
  error.clear();
  z_stream zs{};
  // Adding 16 makes zlib expect a gzip wrapper; plain 15 expects its own header.
  int windowBits = format == CompressionFormat::Gzip ? 15 + 16 : 15;
  if (inflateInit2(&zs, windowBits) != Z_OK) return fail(out, error, "inflateInit2 failed");

  size_t consumed = 0;
  uint8_t buf[16384];
  for (;;) {
    if (zs.avail_in == 0 && consumed < in.size()) {
      size_t n = std::min(kSlice, in.size() - consumed);
      zs.next_in = const_cast<Bytef*>(in.data() + consumed);
      zs.avail_in = static_cast<uInt>(n);
      consumed += n;
    }
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    int rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      std::string why = std::string("corrupt data: ") + (zs.msg ? zs.msg : "unknown error");
      inflateEnd(&zs);
      return fail(out, error, why);
    }
    size_t produced = sizeof buf - zs.avail_out;
    // The output never grows past maxOutput, so the subtraction cannot wrap: with a limit of 100
    // and 90 bytes held, 11 more are refused.
    if (produced > maxOutput - out.size()) {
      inflateEnd(&zs);
      return fail(out, error, "inflated data is larger than expected");
    }
    out.insert(out.end(), buf, buf + produced);
    if (rc == Z_STREAM_END) break;
    // With fresh output space, no progress means the input ran out mid-stream.
    if (rc == Z_BUF_ERROR) {
      inflateEnd(&zs);
      return fail(out, error, "stream is truncated");
    }
  }
  // Leftover bytes may sit in the current slice or in input not yet handed over, so both are
  // checked.
  bool trailing = zs.avail_in > 0 || consumed < in.size();
  inflateEnd(&zs);
  if (trailing) return fail(out, error, "unexpected bytes after the end of the stream");
  return true;
}

}  // namespace eng
