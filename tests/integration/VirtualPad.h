#pragma once
// A game controller plugged in through SDL's virtual joystick: SDL gives it
// a controller mapping of its own, with every axis and button.
#include <SDL.h>

namespace play_test {

// The new device's index, or -1 (SDL_GetError says why).
inline int attachVirtualPad() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "virtual pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace play_test
