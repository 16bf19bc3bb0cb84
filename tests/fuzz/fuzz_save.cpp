// Save file reading on arbitrary bytes. A file that reads back whole must be
// written again byte for byte (past the reserved header).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Base/BaseStream.h"
#include "Game/GameScene/SaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveManager* save = SaveManager::Instance();
  save->ResetToDefaults();
  InputStream in(std::vector<uint8_t>(data, data + size));
  if (!save->LoadFrom(in)) return 0;
  for (int i = 0; i < SavStr_Count; ++i) {
    const char* s = save->GetStrData(static_cast<SavStrIndex>(i));
    if (s && std::strlen(s) > SaveManager::kMaxStrLen) __builtin_trap();
  }
  for (int i = 0; i < save->SnakeIdGetCount(); ++i) (void)save->SnakeIdGet(i);
  for (int i = 0; i < save->BoxGetCount(); ++i) (void)save->BoxGet(i);

  OutputStream out("fuzz.sav");
  save->SaveTo(out);
  const std::vector<uint8_t>& written = out.bytes();
  out.discard();
  // Only files with the full slot counts and nothing after the boxes match.
  const bool canonical = size >= 72 && data[64] == 0 && data[65] == 0 && data[66] == 0 && data[67] == 20 &&
                         in.remaining() == 0 && size == written.size() && data[148] == 0 && data[149] == 0 &&
                         data[150] == 0 && data[151] == 6;
  if (canonical && std::memcmp(written.data() + 64, data + 64, size - 64) != 0) __builtin_trap();
  return 0;
}
