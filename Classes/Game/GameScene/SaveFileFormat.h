#pragma once
// The player's data as held in memory and in "Plindor.sav".
//
// File layout, all integers signed 32-bit big-endian:
//   64 reserved zero bytes | N=20 | N numeric slots | S=6 | S string slots of
//   256 bytes | U | U unlocked ids | B | B x (box id, open time)
// Slots and ids are stored in their scrambled form, boxes in the clear. A
// new player's file is 1696 bytes. There is no magic number or checksum.
#include <cstdint>
#include <string>
#include <vector>

class InputStream;
class OutputStream;

struct BoxData {
  int m_BoxId = 0;
  int m_OpenTime = 0;  // Unix seconds
  bool operator==(const BoxData& o) const { return m_BoxId == o.m_BoxId && m_OpenTime == o.m_OpenTime; }
};

struct SaveImage {
  static constexpr int kNumSlots = 20;
  static constexpr int kStrSlots = 6;
  static constexpr int kStrSlotSize = 256;
  static constexpr int kReservedBytes = 64;

  int32_t numbers[kNumSlots] = {};
  char strings[kStrSlots][kStrSlotSize] = {};
  std::vector<int32_t> unlockedIds;
  std::vector<BoxData> boxes;
};

// Reads a whole save file into `image`. Counts above the slots there are
// (N > 20, S > 6), lists longer than the data, or a file that ends early give
// false with the reason in `why`; `image` is then left as it was. Slots a
// shorter file does not carry keep their values in `image`.
bool ReadSaveImage(InputStream& in, SaveImage& image, std::string* why);
void WriteSaveImage(const SaveImage& image, OutputStream& out);
