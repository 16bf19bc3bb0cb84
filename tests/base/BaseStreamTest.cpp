/*
 * Pins down the byte layout and the failure rules of OutputStream and InputStream. Output is
 * gathered in memory and becomes a file when the stream is closed or destroyed, so tests hold it
 * in a unique_ptr and reset that before they look at the folder. Input comes from the writable
 * folder, the resource folder or a byte vector.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Base/BaseStream.h"
#include "Base/BaseUtil.h"
#include "BaseFixtures.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Streams = base_test::FolderFixture;

TEST_F(Streams, ValuesAreWrittenBigEndian) {
  // The values take 2 + 4 + 1 + 1 + 2 + 4 + 2 = 16 bytes with no padding or type marks, so a
  // reader must ask for the same widths in the same order.
  auto out = std::make_unique<OutputStream>("v.bin");
  out->writeShort(-2);
  out->writeInt(1);
  out->writeUByte(0x80);
  out->writeByte(-1);
  out->writeUShort(0x1234);
  out->writeUInt(0xDEADBEEFu);
  const char raw[2] = {'o', 'k'};
  out->writeArray(raw, 2);
  EXPECT_FALSE(std::filesystem::exists(save.file("v.bin")));  // nothing before close
  out.reset();
  EXPECT_EQ(base_test::readBytes(save.file("v.bin")),
            (Bytes{0xFF, 0xFE, 0, 0, 0, 1, 0x80, 0xFF, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF, 'o', 'k'}));
}

TEST_F(Streams, ReadsDecodeSignedAndUnsignedWidths) {
  // The same bytes are read signed and then unsigned: FF FE is -2 and 65534, 80 is -128 and 128.
  // The last five bytes are a two-byte length of 3 and the text itself.
  base_test::writeBytes(save.file("r.bin"),
                        {0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x80, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 3, 'a', 'b', 'c'});
  InputStream in("r.bin", true);
  EXPECT_EQ(in.length(), 19);
  EXPECT_EQ(in.readShort(), -2);
  EXPECT_EQ(in.readUShort(), 65534);
  EXPECT_EQ(in.readByte(), -128);
  EXPECT_EQ(in.readUByte(), 128);
  EXPECT_EQ(in.readInt(), 1);
  EXPECT_EQ(in.readUInt(), 0xFFFFFFFFu);
  // The caller owns this text and has to give it back with BaseFree.
  char* text = in.readUTFByMalloc();
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(BaseUtil::BaseMallocSize(text), 3 + 6);
  BaseUtil::BaseFree(text);
  EXPECT_EQ(in.position(), 19);
  EXPECT_FALSE(in.failed());
}

TEST_F(Streams, SkipThenReadTheSecondValue) {
  base_test::writeBytes(save.file("s.bin"), {0, 0, 0, 7, 0, 0, 0, 9});
  InputStream in("s.bin", true);
  in.skipStream(4);
  EXPECT_EQ(in.readInt(), 9);
}

TEST_F(Streams, ThreeIntsMakeATwelveByteFileOnlyWhenDestroyed) {
  auto out = std::make_unique<OutputStream>("t.bin");
  for (int i = 0; i < 3; ++i) out->writeInt(i);
  EXPECT_FALSE(std::filesystem::exists(save.file("t.bin")));
  out.reset();
  EXPECT_EQ(std::filesystem::file_size(save.file("t.bin")), 12u);
  EXPECT_FALSE(std::filesystem::exists(save.file("t.bin.tmp")));
}

TEST_F(Streams, ReadsPastTheEndGiveZeroAndMarkTheStreamFailed) {
  InputStream in(Bytes{0x01, 0x02, 0x03});
  EXPECT_EQ(in.readInt(), 0);  // only 3 bytes
  EXPECT_TRUE(in.failed());
  // A byte is still there, but after one failed read the later ones give 0 too, so checking
  // failed() once at the end is enough.
  EXPECT_EQ(in.readUByte(), 0);  // stays failed
  InputStream in2(Bytes{0x00, 0x09, 'a'});
  EXPECT_EQ(in2.readUTFByMalloc(), nullptr);  // claims 9 bytes, holds 1
  EXPECT_TRUE(in2.failed());
  InputStream in3(Bytes{0x41, 0x42});
  // Filled with 'x' so that the zeros prove readArray cleared the whole target, including the part
  // the two bytes could have filled.
  char dst[4] = {'x', 'x', 'x', 'x'};
  in3.readArray(dst, 4);
  EXPECT_EQ(std::string(dst, 4), std::string(4, '\0'));
  EXPECT_TRUE(in3.failed());
  InputStream in4(Bytes{1, 2});
  in4.skipStream(3);
  EXPECT_TRUE(in4.failed());
  EXPECT_EQ(in4.remaining(), 0);
}

TEST_F(Streams, MissingFileAndNullNameGiveEmptyStreams) {
  InputStream missing("none.bin", true);
  EXPECT_FALSE(missing.hasData());
  EXPECT_EQ(missing.readInt(), 0);
  EXPECT_TRUE(missing.failed());

  testing_support::LogCapture log;
  const int before = eng::assertionCount();
  InputStream noName(nullptr, true);
  EXPECT_FALSE(noName.hasData());
  {
    OutputStream out(nullptr);
    out.writeInt(5);
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.close());
  }
  // One assertion for each null name; writing to and closing the failed stream adds none.
  EXPECT_EQ(eng::assertionCount(), before + 2);
  EXPECT_EQ(log.count("_fileName != NULL"), 2);
  EXPECT_TRUE(std::filesystem::is_empty(save.path()));
}

TEST_F(Streams, ResourceFilesAreReadThroughTheSearchPaths) {
  // The length is given because the text holds zero bytes and would otherwise end at the first.
  // The bytes 00 00 01 00 read as 256.
  res.write("data.bin", std::string("\x00\x00\x01\x00", 4));
  InputStream in("data.bin", false);
  EXPECT_EQ(in.readInt(), 256);
}

TEST_F(Streams, OverfullStreamWritesNoFileAtAll) {
  base_test::writeBytes(save.file("big.bin"), {1, 2, 3});
  testing_support::LogCapture log;
  auto out = std::make_unique<OutputStream>("big.bin");
  // Leaves room for two bytes, so the int that follows cannot fit. It is refused whole, and the
  // length stays as it was.
  const Bytes chunk(OutputStream::kCapacity - 2, 0xAB);
  out->writeArray(chunk.data(), static_cast<unsigned>(chunk.size()));
  EXPECT_FALSE(out->failed());
  out->writeInt(7);  // 4 more bytes do not fit
  EXPECT_TRUE(out->failed());
  EXPECT_EQ(out->length(), OutputStream::kCapacity - 2);
  EXPECT_FALSE(out->close());
  EXPECT_TRUE(log.contains("exceeds"));
  EXPECT_EQ(base_test::readBytes(save.file("big.bin")), (Bytes{1, 2, 3}));  // old file kept

  // A name of exactly kFileNameSize characters is already too long.
  const std::string longName(OutputStream::kFileNameSize, 'n');
  OutputStream named(longName.c_str());
  EXPECT_TRUE(named.failed());
}

}  // namespace
