// Armature files from arbitrary bytes: the reader must refuse or accept
// without crashing, and whatever it accepts must build, play and sample.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/armature/Armature.h"
#include "eng/armature/ArmatureDataManager.h"
#include "eng/base/Log.h"
#include "eng/base/Ref.h"
#include "eng/render/TextureCache.h"

// Bytes the parser refuses end the run early. Accepted ones have their tracks sampled directly,
// then the same text goes to the shared manager, and an armature built from it plays the parsed
// movements by name. The manager, pool and texture cache outlive the call, so they are emptied at
// the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::setLogLevel(eng::LogLevel::Off), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = eng::parseArmatureData(text, "fuzz", error);
  if (!parsed) return 0;

  for (const auto& m : parsed->movements) {
    // Integer division: a duration of 100 gives stride 6, so 18 samples from -1 to 101. Long
    // movements thus stay cheap, and both ends are overrun by a frame.
    const double stride = std::max(1, m.duration / 16);
    for (const auto& track : m.tracks)
      for (double f = -1; f <= m.duration + 1; f += stride) (void)track.sample(f);
  }

  auto& manager = eng::ArmatureDataManager::instance();
  if (manager.addArmatureData("fuzz", text)) {
    if (eng::Armature* a = eng::Armature::create("fuzz")) {
      int seen = 0;
      auto* anim = a->getAnimation();
      anim->setMovementEventCallback([&](eng::Armature*, eng::MovementEventType, const std::string&) { ++seen; });
      anim->setFrameEventCallback([&](eng::Bone*, const std::string&, int, int) { ++seen; });
      for (const auto& m : parsed->movements) {
        // The loop flag follows the parity of events seen so far.
        anim->play(m.name, (seen & 1) == 0);
        for (int i = 0; i < 6; ++i) a->update(0.25f * static_cast<float>(i));
      }
    }
  }
  manager.removeAll();
  eng::AutoreleasePool::instance().drain();
  eng::TextureCache::instance().removeAll();
  return 0;
}
