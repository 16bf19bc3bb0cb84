/*
 * Reads and writes binary data held in memory, with each value's high byte first on both sides, so
 * a value written at one width reads back at the same width. Reads that consume data go through
 * take and writes that add data go through append, which do the bounds checks. A failure sticks in
 * both classes, so a caller can run a whole series of calls and test failed() once at the end.
 */
#include "Base/BaseStream.h"

#include <climits>
#include <cstring>

#include "Base/BaseUtil.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

// ---- InputStream ------------------------------------------------------------

InputStream::InputStream(const char* _fileName, bool fromWritableFolder) {
  ENG_ASSERT(_fileName != NULL, "InputStream needs a file name; the stream stays empty");
  if (!_fileName) return;
  const std::string path =
      fromWritableFolder ? std::string(BaseUtil::getSavPath(_fileName)) : BaseUtil::getPath(_fileName);
  // A load that finds nothing does not set failed(): the stream is just empty, which hasData()
  // shows, and the first read of a byte then fails. Sizes above INT_MAX are dropped because length
  // and position are ints.
  if (fromWritableFolder) {
    // The player's own files: only a regular file, never through a link.
    if (!BaseUtil::readRegularFile(path, m_data) || m_data.size() > static_cast<size_t>(INT_MAX)) m_data.clear();
    m_length = static_cast<int>(m_data.size());
    return;
  }
  // A resource, from the folder or the archive: its size limit is far below INT_MAX.
  if (!eng::FileUtils::instance().readFile(path, m_data)) return;  // missing or unreadable: no data
  m_length = static_cast<int>(m_data.size());
}

InputStream::InputStream(std::vector<uint8_t> bytes) : m_data(std::move(bytes)) {
  if (m_data.size() > static_cast<size_t>(INT_MAX)) m_data.clear();
  m_length = static_cast<int>(m_data.size());
}

InputStream::~InputStream() {
  m_length = 0;
  m_position = 0;
}

bool InputStream::take(unsigned n, const uint8_t** at) {
  // Comparing n with the bytes left avoids the overflow that position + n could cause. The
  // position never passes the length, so the cast loses nothing.
  if (m_failed || static_cast<unsigned>(remaining()) < n) {
    m_failed = true;
    // Jumping to the end gives up the leftover bytes: with 3 left, readUInt returns 0 and
    // remaining() becomes 0.
    m_position = m_length;
    return false;
  }
  if (at) *at = m_data.data() + m_position;
  m_position += static_cast<int>(n);
  return true;
}

unsigned char InputStream::readUByte() {
  const uint8_t* p;
  return take(1, &p) ? p[0] : 0;
}

signed char InputStream::readByte() { return static_cast<signed char>(readUByte()); }

unsigned short InputStream::readUShort() {
  const uint8_t* p;
  // The bytes 0x01 0x02 give 258.
  return take(2, &p) ? static_cast<unsigned short>((p[0] << 8) | p[1]) : 0;
}

short InputStream::readShort() { return static_cast<short>(readUShort()); }

unsigned int InputStream::readUInt() {
  const uint8_t* p;
  if (!take(4, &p)) return 0;
  // The bytes are made unsigned before shifting, as a top byte of 0x80 or more would not fit a
  // signed int.
  return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
         (static_cast<unsigned>(p[2]) << 8) | static_cast<unsigned>(p[3]);
}

int InputStream::readInt() { return static_cast<int>(readUInt()); }

// Returns dst either way, so only failed() tells zeros from real data. A null dst just skips n
// bytes.
void* InputStream::readArray(void* dst, unsigned n) {
  const uint8_t* p;
  if (take(n, &p)) {
    if (dst && n > 0) std::memcpy(dst, p, n);
  } else if (dst && n > 0) {
    std::memset(dst, 0, n);
  }
  return dst;
}

void InputStream::skipStream(unsigned n) { take(n, nullptr); }

char* InputStream::readUTFByMalloc() {
  // The text is stored as a two-byte length followed by that many bytes.
  const unsigned n = readUShort();
  const uint8_t* p;
  if (m_failed || !take(n, &p)) return nullptr;
  // The extra bytes leave room for the terminator. It is not written here, so the block has to
  // come back from BaseMalloc already zeroed.
  char* text = BaseUtil::BaseMalloc(static_cast<int>(n) + 6);
  if (text && n > 0) std::memcpy(text, p, n);
  return text;
}

// ---- OutputStream -----------------------------------------------------------

OutputStream::OutputStream(const char* _fileName) {
  ENG_ASSERT(_fileName != NULL, "OutputStream needs a file name; nothing will be written");
  if (!_fileName) {
    m_failed = true;
    return;
  }
  // The longest name accepted is 1023 characters.
  if (std::strlen(_fileName) >= static_cast<size_t>(kFileNameSize)) {
    ENG_LOGE("OutputStream, file name too long; nothing will be written");
    m_failed = true;
    return;
  }
  m_fileName = _fileName;
  // One allocation for a file of a save's size (the save is under 2 KB);
  // a larger one grows as it is written. Reserving the whole capacity made
  // every save write map and unmap 2 MiB.
  m_buffer.reserve(kUsualSize);
}

// Leaving scope writes the file unless close() or discard() came first. Call close() to learn the
// result.
OutputStream::~OutputStream() { close(); }

void OutputStream::append(const uint8_t* p, size_t n) {
  if (m_failed || m_closed) return;
  // The buffer never exceeds kCapacity, so this subtraction cannot wrap around.
  if (n > static_cast<size_t>(kCapacity) - m_buffer.size()) {
    ENG_LOGE("OutputStream, %s exceeds %d bytes; the file will not be written", m_fileName.c_str(), kCapacity);
    // Later writes are refused even if they would fit, so the collected bytes never have a gap in
    // the middle.
    m_failed = true;
    return;
  }
  m_buffer.insert(m_buffer.end(), p, p + n);
}

void OutputStream::writeUByte(unsigned char v) { append(&v, 1); }
void OutputStream::writeByte(signed char v) { writeUByte(static_cast<unsigned char>(v)); }

void OutputStream::writeUShort(unsigned short v) {
  // 0x1234 is stored as 0x12, then 0x34.
  const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  append(b, 2);
}

void OutputStream::writeShort(short v) { writeUShort(static_cast<unsigned short>(v)); }

void OutputStream::writeUInt(unsigned int v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v)};
  append(b, 4);
}

void OutputStream::writeInt(int v) { writeUInt(static_cast<unsigned int>(v)); }

void OutputStream::writeArray(const void* src, unsigned n) {
  // A null source with a length fails the whole stream, while a length of 0 is accepted and adds
  // nothing.
  if (!src && n > 0) {
    m_failed = true;
    return;
  }
  if (n > 0) append(static_cast<const uint8_t*>(src), n);
}

bool OutputStream::close() {
  if (m_closed) return m_written;
  // Set before the write, so there is only one attempt. After discard() this method returns false,
  // because m_written was never set.
  m_closed = true;
  if (m_failed) return false;
  const char* path = BaseUtil::getSavPath(m_fileName.c_str());
  // An empty path means there is no place to write, and the result stays false.
  m_written = path[0] != '\0' && BaseUtil::writeFileReplacing(path, m_buffer.data(), m_buffer.size());
  return m_written;
}
