#pragma once
// Opening the sound device through SDL_mixer without a page of noise on a
// machine that has none. The driver SDL_AUDIODRIVER names is the only one
// tried; otherwise the platform's drivers in its order (audio/AudioPlatform.h:
// on a desktop the sound servers, PipeWire and PulseAudio, before the raw
// device, ALSA, whose library is kept from printing its own errors, as
// PipeWire's is unless the player set its log level).
// Drivers that print when they fail (JACK, sndio) or that play nowhere
// (disk, dummy) are tried only when named.
#include <string>

namespace eng {

// True when the device is open (SDL_mixer opened it, SDL's audio is
// started). Otherwise SDL's audio is shut again and `failure` says why, in
// one line.
bool openAudioDevice(int frequency, int channels, int chunkSize, std::string& failure);

}  // namespace eng
