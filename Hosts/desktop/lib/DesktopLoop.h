#pragma once
// The desktop frame loop: frames at 60 per second while anything moves;
// when the engine says nothing is due for a while, the process sleeps until
// an input or window event comes or the next due time is reached (music
// plays on by itself meanwhile). The sound device, deferred at launch, is
// opened once the first frame is on screen; the gamepads and the window's
// icon come then too.
namespace host {

class DesktopEvents;
class FramePacer;

// Runs until the window closes or the game asks to quit.
void runFrames(DesktopEvents& events, FramePacer& pacer);

}  // namespace host
