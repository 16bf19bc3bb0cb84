#include "audio/AudioPlatform.h"

namespace eng {

const AudioPlatform& audioPlatform() {
#if defined(__ANDROID__)
  static const AudioPlatform platform{"libSDL2_mixer.so", {"aaudio", "openslES", "android"}, nullptr};
#else
  // The sound servers before the raw device. Drivers that print when they
  // fail (JACK, sndio) or that play nowhere (disk, dummy) only when named.
  static const AudioPlatform platform{"libSDL2_mixer-2.0.so.0", {"pipewire", "pulseaudio", "alsa"}, "libasound.so.2"};
#endif
  return platform;
}

}  // namespace eng
