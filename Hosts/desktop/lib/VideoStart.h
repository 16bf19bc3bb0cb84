#pragma once
// Starting SDL's video for a window someone can see.

namespace host {

// False, with a message on standard error (none with VideoQuiet::Yes) and SDL
// shut down again, when there is no display. SDL falls back to drivers that show nothing; those count as
// no display unless SDL_VIDEODRIVER asks for one by name.
enum class VideoQuiet { No, Yes };
bool startVideo(VideoQuiet quiet = VideoQuiet::No);

}  // namespace host
