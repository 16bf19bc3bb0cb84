#pragma once
// Whole-file binary streams; every multi-byte value is big-endian.
//
// InputStream loads the whole file at construction and reads from memory. A
// read past the end returns 0 (null for readUTFByMalloc, zeros for readArray),
// reads nothing and marks the stream failed(); it never touches memory beyond
// the data.
//
// OutputStream collects the bytes in memory and writes the file once, when it
// is closed or destroyed. The file is replaced safely: written beside the old
// one, flushed, then renamed over it. A stream whose writes did not all fit
// its capacity writes no file at all (a cut file would lose data).
#include <cstdint>
#include <string>
#include <vector>

class InputStream {
 public:
  // The name is taken in the writable folder when fromWritableFolder is
  // true, else through the resource search paths.
  InputStream(const char* fileName, bool fromWritableFolder);
  // Reads from bytes already in memory.
  explicit InputStream(std::vector<uint8_t> bytes);
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  unsigned char readUByte();
  signed char readByte();
  unsigned short readUShort();
  short readShort();
  unsigned int readUInt();
  int readInt();
  void* readArray(void* dst, unsigned n);
  void skipStream(unsigned n);
  // A zero-terminated block from BaseUtil::BaseMalloc; free with BaseFree.
  char* readUTFByMalloc();

  bool hasData() const { return !m_data.empty(); }
  bool failed() const { return m_failed; }
  int length() const { return m_length; }
  int position() const { return m_position; }
  int remaining() const { return m_length - m_position; }

 private:
  // True and advances when n more bytes exist; else marks the stream failed.
  bool take(unsigned n, const uint8_t** at);

  std::vector<uint8_t> m_data;
  int m_length = 0;
  int m_position = 0;
  bool m_failed = false;
};

class OutputStream {
 public:
  static constexpr int kCapacity = 2097152;
  static constexpr int kFileNameSize = 1024;
  static constexpr size_t kUsualSize = 4096;

  // The name is taken in the writable folder.
  explicit OutputStream(const char* fileName);
  ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  void writeUByte(unsigned char v);
  void writeByte(signed char v);
  void writeUShort(unsigned short v);
  void writeShort(short v);
  void writeUInt(unsigned int v);
  void writeInt(int v);
  void writeArray(const void* src, unsigned n);

  // Drops everything collected: no file will be written.
  void discard() { m_closed = true; }
  // Writes the file now (only once; later calls repeat the result); true
  // when it reached the disk.
  bool close();

  // A write did not fit (nothing of it was kept), or the name was unusable.
  bool failed() const { return m_failed; }
  int length() const { return static_cast<int>(m_buffer.size()); }
  const std::vector<uint8_t>& bytes() const { return m_buffer; }

 private:
  void append(const uint8_t* p, size_t n);

  std::vector<uint8_t> m_buffer;
  std::string m_fileName;
  bool m_failed = false;
  bool m_closed = false;
  bool m_written = false;
};
