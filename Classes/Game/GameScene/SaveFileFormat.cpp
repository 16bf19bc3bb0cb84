/*
 * Turns a SaveImage into the bytes of the save file and back, field by field in one fixed order
 * that both functions must share. Values pass through as stored, with no unscrambling here.
 * Reading checks each count before using it and builds the result in a copy, which replaces the
 * caller's image only at the very end.
 */
#include "Game/GameScene/SaveFileFormat.h"

#include "Base/BaseStream.h"

namespace {

bool fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// A count read from the file that must lie in 0..limit.
bool readCount(InputStream& in, int limit, const char* what, int& count, std::string* why) {
  count = in.readInt();
  if (in.failed()) return fail(why, std::string("file ends before the ") + what);
  if (count < 0 || count > limit) {
    return fail(why, std::string(what) + " " + std::to_string(count) + " out of range 0.." + std::to_string(limit));
  }
  return true;
}

}  // namespace

bool ReadSaveImage(InputStream& in, SaveImage& image, std::string* why) {
  if (!in.hasData()) return fail(why, "no data");
  // A file with 18 numeric slots leaves numbers 18 and 19 of this copy at their old values; the
  // two lists, by contrast, are emptied before they are filled.
  SaveImage next = image;
  in.skipStream(SaveImage::kReservedBytes);
  int n;
  if (!readCount(in, SaveImage::kNumSlots, "numeric slot count", n, why)) return false;
  for (int i = 0; i < n; ++i) next.numbers[i] = in.readInt();
  int s;
  if (!readCount(in, SaveImage::kStrSlots, "string slot count", s, why)) return false;
  for (int i = 0; i < s; ++i) in.readArray(next.strings[i], SaveImage::kStrSlotSize);
  int u;
  // An id takes 4 bytes, so the data left bounds the count before memory is reserved for it. The
  // limit still includes the count's own 4 bytes: 44 bytes left allow 11 though 10 fit, and a
  // later in.failed() check refuses the eleventh.
  if (!readCount(in, in.remaining() / 4, "unlocked id count", u, why)) return false;
  next.unlockedIds.clear();
  next.unlockedIds.reserve(static_cast<size_t>(u));
  for (int i = 0; i < u; ++i) next.unlockedIds.push_back(in.readInt());
  int b;
  if (!readCount(in, in.remaining() / 8, "box count", b, why)) return false;
  next.boxes.clear();
  next.boxes.reserve(static_cast<size_t>(b));
  for (int i = 0; i < b; ++i) {
    BoxData box;
    box.m_BoxId = in.readInt();
    box.m_OpenTime = in.readInt();
    next.boxes.push_back(box);
  }
  if (in.failed()) return fail(why, "file ends early");
  image = std::move(next);
  return true;
}

void WriteSaveImage(const SaveImage& image, OutputStream& out) {
  const char reserved[SaveImage::kReservedBytes] = {};
  out.writeArray(reserved, sizeof reserved);
  // Full counts are written whatever is set, so an image with empty lists takes 64 + 4 + 80 + 4 +
  // 1536 + 4 + 4 = 1696 bytes.
  out.writeInt(SaveImage::kNumSlots);
  for (int32_t v : image.numbers) out.writeInt(v);
  out.writeInt(SaveImage::kStrSlots);
  for (const auto& slot : image.strings) out.writeArray(slot, SaveImage::kStrSlotSize);
  out.writeInt(static_cast<int>(image.unlockedIds.size()));
  for (int32_t id : image.unlockedIds) out.writeInt(id);
  out.writeInt(static_cast<int>(image.boxes.size()));
  for (const BoxData& box : image.boxes) {
    out.writeInt(box.m_BoxId);
    out.writeInt(box.m_OpenTime);
  }
}
