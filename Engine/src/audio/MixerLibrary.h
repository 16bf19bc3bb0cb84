#pragma once
// SDL_mixer, loaded when the sound device first opens rather than when the
// program starts: the library and the dozens of decoders it links (and their
// start-up work) then cost nothing before the first frame is on screen.
#include <SDL_mixer.h>

namespace eng {

struct MixerLibrary {
  decltype(&::Mix_Init) Init;
  decltype(&::Mix_Quit) Quit;
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_HaltMusic) HaltMusic;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_PausedMusic) PausedMusic;
  decltype(&::Mix_VolumeMusic) VolumeMusic;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_GetChunk) GetChunk;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_SetPanning) SetPanning;
};

// The library's entry points, loaded on the first call; null (and logged
// once) when it or one of them cannot be found.
const MixerLibrary* mixerLibrary();

}  // namespace eng
