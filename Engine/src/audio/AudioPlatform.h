#pragma once
// What sound needs to know of the platform: the file SDL_mixer is loaded
// from, and the SDL audio drivers tried, in order, when SDL_AUDIODRIVER names
// none. A phone's are not a desktop's: there the mixer ships inside the
// application's package under its plain name, and sound goes through
// AAudio, OpenSL ES or the Java audio track.
#include <vector>

namespace eng {

struct AudioPlatform {
  const char* mixerLibrary;
  std::vector<const char*> drivers;
  // The ALSA library, whose own error printing is silenced; null where there is none.
  const char* alsaLibrary;
};

const AudioPlatform& audioPlatform();

}  // namespace eng
